#pragma once

#include "Shell/Services/ActionShortcutBindings.h"

namespace Features::Shortcuts {

class ActionShortcutStore;
class ActionShortcuts;
class ShortcutCatalogue;

// The action bindings as other features ask for them: the store's bindings,
// the catalogue's holders and names, the action shortcuts' assignment.
class ActionShortcutBindingsProvider final : public Shell::ActionShortcutBindings {
public:
    ActionShortcutBindingsProvider(ActionShortcutStore& store, ActionShortcuts& actions, const ShortcutCatalogue& catalogue);

    std::optional<Core::GlobalShortcut> shortcut(const QString& actionID) const override;
    QList<Core::GlobalShortcut> bound() const override;
    QList<Core::GlobalShortcut> reserved() const override;
    bool isUnavailable(const QString& actionID) const override;
    Base::Result<void> bind(const Core::GlobalShortcut& shortcut, const QString& actionID, const QString& title) override;
    void remove(const QString& actionID) override;
    Base::Result<void> assign(const std::optional<Core::GlobalShortcut>& shortcut, const QString& actionID,
                              const QString& title) override;
    QList<Holder> assigned() const override;
    QString ownerName(const QString& owner) const override;

private:
    ActionShortcutStore& m_store;
    ActionShortcuts& m_actions;
    const ShortcutCatalogue& m_catalogue;
};

} // namespace Features::Shortcuts
