#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::QuickActions {

// The one-tap system actions, in the order they are listed.
enum class QuickAction {
    darkMode,
    hiddenFiles,
    desktopIcons,
    fixedSpaces,
    keyboardLight,
    lockScreen,
    sleepMac,
    sleepDisplay,
    screenSaver,
    ejectAll,
};

// Each action's stored name and the texts and symbol it is shown with.
class QuickActions {
public:
    static const QList<QuickAction>& all();
    // Those the Controls show: all but fixed workspaces, whose switch never
    // changes here, as no Linux desktop reorders workspaces by use.
    static const QList<QuickAction>& shown();
    // The stored name, also the action's id.
    static QString rawValue(QuickAction action);
    // Exactly the stored names, case and all.
    static std::optional<QuickAction> fromRawValue(const QString& raw);
    // The five with a state read back from the system.
    static bool isSwitch(QuickAction action);
    static QString title(QuickAction action);
    // What a press does now: the "on" wording for true, else the "off" one.
    static QString commandTitle(QuickAction action, std::optional<bool> isOn);
    static QString summary(QuickAction action);
    static QString symbol(QuickAction action);
};

} // namespace Features::QuickActions
