#pragma once

#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QList>
#include <QPointF>
#include <QRect>

#include <optional>

namespace Features::WindowSwitcher {

// The task-bar button under the pointer: the process of the top window
// whose published button place holds the point, and that place, which the
// preview is put against. Two points on one button are the same target.
struct DockTarget {
    qint32 pid = 0;
    QRect iconFrame;

    bool operator==(const DockTarget&) const = default;

    static std::optional<DockTarget> at(QPointF point, const QList<Platform::TaskBarButton>& buttons);
};

} // namespace Features::WindowSwitcher
