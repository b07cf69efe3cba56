#pragma once

#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace Features::Input {

// What lies under a click, from what the desktop publishes: the task bar's
// buttons (each window's `_NET_WM_ICON_GEOMETRY`). A window's buttons are
// drawn by the window manager and published nowhere, so no click on them
// can be recognised.
namespace ClickTargets {

// Half-open: a point on an area's maximum edge lies in its neighbour.
bool holds(const QRectF& area, const QPointF& point);
// The click areas of the task-bar consumer: every published button with a size.
QList<QRectF> taskBarAreas(const QList<Platform::TaskBarButton>& buttons);
// The first button under the point (buttons are listed top window first).
std::optional<Platform::TaskBarButton> taskBarButtonAt(const QPointF& point,
                                                       const QList<Platform::TaskBarButton>& buttons);

} // namespace ClickTargets

} // namespace Features::Input
