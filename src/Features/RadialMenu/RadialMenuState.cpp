#include "Features/RadialMenu/RadialMenuState.h"

#include <cmath>

namespace Features::RadialMenu {

namespace {

double distanceBetween(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

RadialMenuState::Effect RadialMenuState::tick(QPointF pointer, bool modifiersHeld, const QDateTime& now)
{
    if (!hasMoved && distanceBetween(pointer, startPointer) >= movementThreshold)
        hasMoved = true;
    const bool clicking = mode == Mode::clicking;
    setHovered(hasMoved || clicking ? wedgeUnder(pointer, clicking) : std::nullopt, now);
    if (clicking || modifiersHeld)
        return lastActivity.msecsTo(now) >= idleLimitMs ? Effect::closeMenu() : Effect::stayOpen();
    if (hasMoved)
        return hovered ? Effect::runWedge(*hovered) : Effect::closeMenu();
    // Let go without moving: the ring stays for a click.
    mode = Mode::clicking;
    hovered = wedgeUnder(pointer, true);
    lastActivity = now;
    return Effect::stayOpen();
}

RadialMenuState::Effect RadialMenuState::click(QPointF location, const QDateTime& now)
{
    lastActivity = now;
    const double distance = distanceBetween(location, centre);
    if (distance < geometry.innerRadius || distance > geometry.outerRadius)
        return Effect::closeMenu();
    const std::optional<int> wedge = geometry.wedge(location - centre);
    return wedge && isFilled(*wedge) ? Effect::runWedge(*wedge) : Effect::stayOpen();
}

std::optional<int> RadialMenuState::wedgeUnder(QPointF point, bool requireRing) const
{
    if (requireRing) {
        const double distance = distanceBetween(point, centre);
        if (distance < geometry.innerRadius || distance > geometry.outerRadius)
            return std::nullopt;
    }
    const std::optional<int> wedge = geometry.wedge(point - centre);
    return wedge && isFilled(*wedge) ? wedge : std::nullopt;
}

bool RadialMenuState::isFilled(int index) const
{
    return index >= 0 && index < filled.size() && filled.at(index);
}

void RadialMenuState::setHovered(std::optional<int> wedge, const QDateTime& now)
{
    if (wedge == hovered)
        return;
    hovered = wedge;
    lastActivity = now;
}

} // namespace Features::RadialMenu
