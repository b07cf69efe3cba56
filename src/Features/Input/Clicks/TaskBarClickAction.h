#pragma once

#include <QString>

namespace Features::Input {

// What a click on the task-bar button of the app in front does. Linux has
// no hiding of apps: `hide` minimises its windows and never brings one back.
enum class TaskBarClickAction { minimise, hide, cycle };

namespace TaskBarClickActions {

// The stored names; anything else minimises.
inline TaskBarClickAction fromName(const QString& name)
{
    if (name == QLatin1String("hide"))
        return TaskBarClickAction::hide;
    if (name == QLatin1String("cycle"))
        return TaskBarClickAction::cycle;
    return TaskBarClickAction::minimise;
}

} // namespace TaskBarClickActions

} // namespace Features::Input
