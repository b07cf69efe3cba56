#pragma once

#include "Features/WindowSwitcher/DockEdge.h"

#include <QList>
#include <QRect>

namespace Features::WindowSwitcher {

// Where the task bar can be, as one hover strip per display along its edge,
// in global y-down pixels. The task bar is found by the places its buttons
// publish for the windows (their icon geometry): its edge is the screen
// edge nearest those places, and each display's strip is as thick as the
// room the task bar keeps from that display at that edge. A task bar that
// publishes no places, or keeps no room (one that hides itself), gives no
// strips: there is nothing to hover then.
struct DockGeometry {
    DockEdge edge = DockEdge::bottom;
    QList<QRect> strips;

    struct Display {
        QRect frame;
        QRect available; // the frame less what panels keep
        bool operator==(const Display&) const = default;
    };

    // Room of 8 pixels or less is a border, not a task bar.
    static constexpr int minimumInset = 8;

    static DockGeometry none() { return {}; }
    static DockGeometry compute(const QList<Display>& displays, const QList<QRect>& buttonPlaces);
    // The edge most places lie nearest to, on the display that holds each;
    // ties go to the bottom, then the left, the right and the top.
    static std::optional<DockEdge> edgeOf(const QList<Display>& displays, const QList<QRect>& buttonPlaces);
    static int inset(const Display& display, DockEdge edge);

    bool operator==(const DockGeometry&) const = default;
};

} // namespace Features::WindowSwitcher
