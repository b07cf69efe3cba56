#pragma once

#include "Features/WindowSwitcher/DockEdge.h"
#include "Features/WindowSwitcher/SwitcherApp.h"
#include "Features/WindowSwitcher/SwitcherWindow.h"

#include <QList>
#include <QRect>

namespace Features::WindowSwitcher {

// What the task-bar preview shows: the hovered app's windows in the window
// manager's order, the button they are put against (global y-down pixels)
// and the task bar's edge.
struct DockPreview {
    SwitcherApp app;
    QList<SwitcherWindow> windows;
    QRect iconFrame;
    DockEdge edge = DockEdge::bottom;

    bool operator==(const DockPreview&) const = default;
};

} // namespace Features::WindowSwitcher
