#pragma once

#include <QRect>
#include <QtGlobal>

namespace Platform {

// Where a task bar shows a client window's button, as the task bar
// publishes it for the window, in global y-down pixels.
struct TaskBarButton {
    quint64 window = 0;
    qint32 pid = 0;
    QRect place;
    bool isMinimised = false;

    bool operator==(const TaskBarButton&) const = default;
};

} // namespace Platform
