#include "Features/WindowSwitcher/DockGeometry.h"

#include <array>

namespace Features::WindowSwitcher {

namespace {

constexpr std::array<DockEdge, 4> edgesInTieOrder{DockEdge::bottom, DockEdge::left, DockEdge::right, DockEdge::top};

// QRect's right and bottom are the last pixel in; these are one past it.
int endX(const QRect& rect)
{
    return rect.x() + rect.width();
}

int endY(const QRect& rect)
{
    return rect.y() + rect.height();
}

int distanceTo(const QRect& frame, QPoint point, DockEdge edge)
{
    switch (edge) {
    case DockEdge::bottom:
        return endY(frame) - point.y();
    case DockEdge::left:
        return point.x() - frame.x();
    case DockEdge::right:
        return endX(frame) - point.x();
    case DockEdge::top:
        break;
    }
    return point.y() - frame.y();
}

QRect stripAlong(const QRect& frame, DockEdge edge, int thickness)
{
    switch (edge) {
    case DockEdge::bottom:
        return {frame.x(), endY(frame) - thickness, frame.width(), thickness};
    case DockEdge::left:
        return {frame.x(), frame.y(), thickness, frame.height()};
    case DockEdge::right:
        return {endX(frame) - thickness, frame.y(), thickness, frame.height()};
    case DockEdge::top:
        break;
    }
    return {frame.x(), frame.y(), frame.width(), thickness};
}

} // namespace

int DockGeometry::inset(const Display& display, DockEdge edge)
{
    const QRect& frame = display.frame;
    const QRect& available = display.available;
    switch (edge) {
    case DockEdge::bottom:
        return endY(frame) - endY(available);
    case DockEdge::left:
        return available.x() - frame.x();
    case DockEdge::right:
        return endX(frame) - endX(available);
    case DockEdge::top:
        break;
    }
    return available.y() - frame.y();
}

std::optional<DockEdge> DockGeometry::edgeOf(const QList<Display>& displays, const QList<QRect>& buttonPlaces)
{
    std::array<int, edgesInTieOrder.size()> votes{};
    for (const QRect& place : buttonPlaces) {
        const QPoint centre = place.center();
        for (const Display& display : displays) {
            if (!display.frame.contains(centre))
                continue;
            size_t nearest = 0;
            for (size_t index = 1; index < edgesInTieOrder.size(); ++index)
                if (distanceTo(display.frame, centre, edgesInTieOrder[index])
                    < distanceTo(display.frame, centre, edgesInTieOrder[nearest]))
                    nearest = index;
            ++votes[nearest];
            break;
        }
    }
    size_t winner = 0;
    for (size_t index = 1; index < votes.size(); ++index)
        if (votes[index] > votes[winner])
            winner = index;
    if (votes[winner] == 0)
        return std::nullopt;
    return edgesInTieOrder[winner];
}

DockGeometry DockGeometry::compute(const QList<Display>& displays, const QList<QRect>& buttonPlaces)
{
    const std::optional<DockEdge> edge = edgeOf(displays, buttonPlaces);
    if (!edge)
        return none();
    DockGeometry geometry{*edge, {}};
    for (const Display& display : displays) {
        const int thickness = inset(display, *edge);
        if (thickness > minimumInset)
            geometry.strips.append(stripAlong(display.frame, *edge, thickness));
    }
    return geometry;
}

} // namespace Features::WindowSwitcher
