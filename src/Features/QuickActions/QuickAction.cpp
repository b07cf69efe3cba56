#include "Features/QuickActions/QuickAction.h"

namespace Features::QuickActions {

namespace {

struct QuickActionTexts {
    QuickAction action;
    const char* rawValue;
    const char* title;
    const char* commandWhenOn;
    const char* commandWhenOff;
    const char* summary;
    const char* symbol;
    bool isSwitch;
};

constexpr QuickActionTexts quickActionTable[] = {
    {QuickAction::darkMode, "darkMode", "Dark mode", "Switch to light mode", "Switch to dark mode",
     "The whole desktop, every open app included", "moon.fill", true},
    {QuickAction::hiddenFiles, "hiddenFiles", "Hidden files", "Hide hidden files in the file manager",
     "Show hidden files in the file manager", "Dotfiles in the file manager", "eye.slash", true},
    {QuickAction::desktopIcons, "desktopIcons", "Desktop icons", "Hide the desktop icons", "Show the desktop icons",
     "Everything on the desktop, hidden or shown", "menubar.dock.rectangle", true},
    {QuickAction::fixedSpaces, "fixedSpaces", "Fixed workspaces", "Let the desktop reorder workspaces",
     "Keep workspaces in a fixed order", "Stops workspaces moving by recent use", "rectangle.split.3x1", true},
    {QuickAction::keyboardLight, "keyboardLight", "Keyboard light", "Keyboard light off", "Keyboard light on",
     "The built-in keyboard's backlight, back to its last level when on", "light.max", true},
    {QuickAction::lockScreen, "lockScreen", "Lock screen", "Lock the screen", "Lock the screen",
     "Back to the login screen, sessions kept", "lock.fill", false},
    {QuickAction::sleepMac, "sleepMac", "Sleep", "Put this computer to sleep", "Put this computer to sleep",
     "Everything stays open; any key wakes it", "moon.zzz.fill", false},
    {QuickAction::sleepDisplay, "sleepDisplay", "Display off", "Turn off the display", "Turn off the display",
     "The screen sleeps, this computer does not", "display", false},
    {QuickAction::screenSaver, "screenSaver", "Screen saver", "Start the screen saver", "Start the screen saver",
     "Whatever is chosen in the desktop's Settings", "sparkles", false},
    {QuickAction::ejectAll, "ejectAll", "Eject all disks", "Eject all disks", "Eject all disks",
     "Every external volume that can be ejected", "eject.fill", false},
};

const QuickActionTexts& textsOf(QuickAction action)
{
    return quickActionTable[int(action)];
}

} // namespace

const QList<QuickAction>& QuickActions::all()
{
    static const QList<QuickAction> actions = [] {
        QList<QuickAction> listed;
        for (const QuickActionTexts& row : quickActionTable)
            listed.append(row.action);
        return listed;
    }();
    return actions;
}

const QList<QuickAction>& QuickActions::shown()
{
    static const QList<QuickAction> actions = [] {
        QList<QuickAction> listed = all();
        listed.removeOne(QuickAction::fixedSpaces);
        return listed;
    }();
    return actions;
}

QString QuickActions::rawValue(QuickAction action)
{
    return QString::fromLatin1(textsOf(action).rawValue);
}

std::optional<QuickAction> QuickActions::fromRawValue(const QString& raw)
{
    for (const QuickActionTexts& row : quickActionTable) {
        if (raw == QLatin1String(row.rawValue))
            return row.action;
    }
    return std::nullopt;
}

bool QuickActions::isSwitch(QuickAction action)
{
    return textsOf(action).isSwitch;
}

QString QuickActions::title(QuickAction action)
{
    return QString::fromUtf8(textsOf(action).title);
}

QString QuickActions::commandTitle(QuickAction action, std::optional<bool> isOn)
{
    const QuickActionTexts& row = textsOf(action);
    return QString::fromUtf8(isOn.value_or(false) ? row.commandWhenOn : row.commandWhenOff);
}

QString QuickActions::summary(QuickAction action)
{
    return QString::fromUtf8(textsOf(action).summary);
}

QString QuickActions::symbol(QuickAction action)
{
    return QString::fromLatin1(textsOf(action).symbol);
}

} // namespace Features::QuickActions
