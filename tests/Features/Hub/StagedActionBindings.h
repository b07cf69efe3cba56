#pragma once

#include "Shell/Services/ActionShortcutBindings.h"

#include <QHash>
#include <QSet>

// The palette's action bindings as a test stages them: a binding whose
// letter another program holds stays bound but unavailable, as the
// shortcuts feature reports one it could not grab.
class StagedActionBindings final : public Shell::ActionShortcutBindings {
public:
    struct Binding {
        Core::GlobalShortcut shortcut;
        QString title;
    };

    QHash<QString, Binding> byAction;
    QList<Holder> held;
    QSet<QString> takenElsewhere;

    std::optional<Core::GlobalShortcut> shortcut(const QString& actionID) const override
    {
        const auto found = byAction.constFind(actionID);
        return found == byAction.cend() ? std::nullopt : std::optional(found->shortcut);
    }
    QList<Core::GlobalShortcut> bound() const override
    {
        QList<Core::GlobalShortcut> shortcuts;
        for (const Binding& binding : byAction)
            shortcuts.append(binding.shortcut);
        return shortcuts;
    }
    QList<Core::GlobalShortcut> reserved() const override { return {}; }
    bool isUnavailable(const QString& actionID) const override
    {
        const auto found = byAction.constFind(actionID);
        return found != byAction.cend() && takenElsewhere.contains(found->shortcut.character);
    }
    Base::Result<void> bind(const Core::GlobalShortcut& shortcut, const QString& actionID, const QString& title) override
    {
        byAction.insert(actionID, {shortcut, title});
        return {};
    }
    void remove(const QString& actionID) override { byAction.remove(actionID); }
    Base::Result<void> assign(const std::optional<Core::GlobalShortcut>& shortcut, const QString& actionID,
                              const QString& title) override
    {
        if (!shortcut) {
            remove(actionID);
            return {};
        }
        return bind(*shortcut, actionID, title);
    }
    QList<Holder> assigned() const override { return held; }
    QString ownerName(const QString& owner) const override
    {
        return owner == QStringLiteral("commandPalette") ? QStringLiteral("the palette") : owner;
    }
};
