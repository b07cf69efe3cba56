#pragma once

#include "Base/Result.h"
#include "Core/Shortcuts/GlobalShortcut.h"

#include <QList>
#include <QString>

#include <optional>

namespace Shell {

// The global shortcuts bound to palette actions, as the hub shows and sets
// them for its tiles, with the application's other shortcuts they must not
// take; the shortcuts feature provides it. GUI thread.
class ActionShortcutBindings {
public:
    // A set shortcut of the application and who holds it: a feature's
    // owner name, or "action." and the action's id.
    struct Holder {
        QString owner;
        Core::GlobalShortcut shortcut;
    };

    virtual ~ActionShortcutBindings() = default;

    // None when the action has no shortcut.
    virtual std::optional<Core::GlobalShortcut> shortcut(const QString& actionID) const = 0;
    // Every combination bound to an action.
    virtual QList<Core::GlobalShortcut> bound() const = 0;
    // The application's own set shortcuts, which no action may take.
    virtual QList<Core::GlobalShortcut> reserved() const = 0;
    // Bound, but another program holds the combination.
    virtual bool isUnavailable(const QString& actionID) const = 0;
    // Binds or rebinds; when another action or one of the application's
    // shortcuts holds the combination, the sentence saying so, and nothing
    // changes.
    virtual Base::Result<void> bind(const Core::GlobalShortcut& shortcut, const QString& actionID,
                                    const QString& title) = 0;
    virtual void remove(const QString& actionID) = 0;
    // As the palette's Shortcut window binds (none clears): a combination
    // another program holds puts the action's previous binding back.
    virtual Base::Result<void> assign(const std::optional<Core::GlobalShortcut>& shortcut, const QString& actionID,
                                      const QString& title) = 0;
    // The features' set shortcuts in catalogue order, then the bindings.
    virtual QList<Holder> assigned() const = 0;
    // How sentences name an owner.
    virtual QString ownerName(const QString& owner) const = 0;
};

} // namespace Shell
