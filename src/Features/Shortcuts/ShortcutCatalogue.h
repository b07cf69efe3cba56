#pragma once

#include "Features/Shortcuts/ShortcutEntry.h"
#include "Features/Shortcuts/ShortcutState.h"

#include <QList>

namespace Core {
class Defaults;
class ShortcutRegistry;
}

namespace Features::Shortcuts {

class ActionShortcutStore;
struct ReservedShortcut;

// Every feature shortcut of the application, and who holds a combination:
// the table of entries joined with the palette's action bindings. It keeps
// nothing; each call reads the settings, the registry and the store as they
// are. GUI thread only.
class ShortcutCatalogue {
public:
    static const QString actionOwnerPrefix;

    struct Collaborators {
        Core::Defaults& defaults;
        Core::ShortcutRegistry& registry;
        ActionShortcutStore& actions;
        // Whether an enabled shortcut of the desktop itself uses the combination.
        std::function<bool(const Core::GlobalShortcut&)> isSystemShortcut = [](const Core::GlobalShortcut&) {
            return false;
        };
        // Has the owner register its hot key again; an owner whose feature is
        // not part of the application does nothing.
        std::function<void(const QString& owner)> registerAgain = [](const QString&) {};
    };

    struct Assignment {
        QString owner;
        Core::GlobalShortcut shortcut;
    };

    explicit ShortcutCatalogue(Collaborators collaborators);

    // The 40 entries, built anew on each call.
    QList<ShortcutEntry> entries() const;
    std::optional<ShortcutEntry> entry(const QString& id) const;
    // Every set shortcut: the entries in order, then the action bindings.
    QList<Assignment> assigned() const;
    // The owner of another holder of the combination, or none.
    std::optional<QString> conflict(const Core::GlobalShortcut& shortcut, const std::optional<QString>& excluding,
                                    const std::optional<Core::GlobalShortcut>& current) const;
    ShortcutState state(const QString& owner, const std::optional<Core::GlobalShortcut>& shortcut) const;
    ShortcutState unownedState(const std::optional<Core::GlobalShortcut>& shortcut) const;
    // An action's binding title ("a palette action" once it has gone), an
    // entry's name, or the owner name itself.
    QString displayName(const QString& owner) const;
    // The set feature shortcuts an action may not take, with their names.
    QList<ReservedShortcut> reserved() const;

    ActionShortcutStore& actions() const { return m_collaborators.actions; }
    Core::ShortcutRegistry& registry() const { return m_collaborators.registry; }

private:
    ShortcutEntry keyEntry(const QString& id, const QString& group, const QString& title, const QString& name,
                           const QString& pane, const QString& key) const;
    ShortcutEntry mapEntry(const QString& id, const QString& title, const QString& name, const QString& key,
                           const QString& member) const;

    Collaborators m_collaborators;
};

} // namespace Features::Shortcuts
