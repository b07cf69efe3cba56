#pragma once

#include "Features/Input/Clicks/TaskBarClickAction.h"
#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace Features::Input {

// What a click on a task-bar button does to the windows of the app in front:
// the windows to minimise and the one to bring forward (un-minimising it).
struct TaskBarClickPlan {
    qint32 pid = 0;
    QList<quint64> minimise;
    std::optional<quint64> raise;

    bool operator==(const TaskBarClickPlan&) const = default;

    // None unless the point is on a button of the front process: a click on
    // another app's button stays the task bar's. The process's windows are
    // those with buttons, top first.
    static std::optional<TaskBarClickPlan> make(const QPointF& point, const QList<Platform::TaskBarButton>& buttons,
                                                std::optional<qint32> frontProcess, TaskBarClickAction action);
};

} // namespace Features::Input
