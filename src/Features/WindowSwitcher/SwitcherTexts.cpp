#include "Features/WindowSwitcher/SwitcherTexts.h"

namespace Features::WindowSwitcher {

QString SwitcherTexts::noWindowManager()
{
    return QStringLiteral("This desktop's window manager does not list its windows, so the switcher has nothing to "
                          "show here.");
}

QString SwitcherTexts::noCompositor()
{
    return QStringLiteral("Window pictures need a compositing manager. Until one runs, icons and titles are shown.");
}

QString SwitcherTexts::shortcutTaken()
{
    return QStringLiteral("Another app already uses that combination, so the switcher cannot open with it.");
}

QString SwitcherTexts::noTrigger()
{
    return QStringLiteral("Choose a shortcut or replace Super+Tab, or nothing opens it.");
}

QString SwitcherTexts::switcherNote()
{
    return QStringLiteral("Hold the modifier and press Tab to step, Shift+Tab to go back, and let go to switch. "
                          "Escape cancels, typing filters, Q asks the app to quit and W closes the window. Super+Tab "
                          "is only taken while this is on, and comes back the moment it is off or Tessary quits.");
}

QString SwitcherTexts::previewsNote()
{
    return QStringLiteral("Rest the pointer on a running app's task bar icon to see its windows. Click one to bring "
                          "it forward; middle click or the close button closes it. Only movements over the task bar "
                          "are looked at.");
}

QString SwitcherTexts::noTaskBarPlaces()
{
    return QStringLiteral("Needs a task bar that stays shown and tells where its icons are");
}

QStringList SwitcherTexts::settingsLabels()
{
    return {QStringLiteral("App switcher"), QStringLiteral("Open with"), QStringLiteral("Use Alt+Tab"),
            QStringLiteral("Replace Super+Tab"), QStringLiteral("Show window previews"),
            QStringLiteral("Task bar previews"), QStringLiteral("Show previews over task bar icons"),
            QStringLiteral("Show window pictures")};
}

} // namespace Features::WindowSwitcher
