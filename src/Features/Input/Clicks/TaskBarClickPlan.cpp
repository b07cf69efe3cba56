#include "Features/Input/Clicks/TaskBarClickPlan.h"

#include "Features/Input/Clicks/ClickTargets.h"

namespace Features::Input {

std::optional<TaskBarClickPlan> TaskBarClickPlan::make(const QPointF& point,
                                                       const QList<Platform::TaskBarButton>& buttons,
                                                       std::optional<qint32> frontProcess, TaskBarClickAction action)
{
    const std::optional<Platform::TaskBarButton> clicked = ClickTargets::taskBarButtonAt(point, buttons);
    if (!clicked || !frontProcess || clicked->pid != *frontProcess)
        return std::nullopt;
    QList<quint64> windows;
    QList<quint64> shown;
    for (const Platform::TaskBarButton& button : buttons) {
        if (button.pid != clicked->pid)
            continue;
        windows.append(button.window);
        if (!button.isMinimised)
            shown.append(button.window);
    }
    TaskBarClickPlan plan;
    plan.pid = clicked->pid;
    switch (action) {
    case TaskBarClickAction::minimise:
        if (shown.isEmpty())
            plan.raise = windows.first(); // all minimised: the top one comes back
        else
            plan.minimise = shown;
        break;
    case TaskBarClickAction::hide:
        plan.minimise = shown;
        break;
    case TaskBarClickAction::cycle:
        // The one furthest back comes forward, so clicks go round them all.
        if (shown.size() >= 2)
            plan.raise = shown.last();
        break;
    }
    return plan;
}

} // namespace Features::Input
