#pragma once

#include "Features/RadialMenu/RadialGeometry.h"

#include <QDateTime>
#include <QList>
#include <QPointF>

#include <optional>

namespace Features::RadialMenu {

// One opening of the ring, advanced at every poll of the pointer and every
// click: either the shortcut's modifiers stay held and letting go towards a
// wedge runs it, or they are let go at once and the ring waits for a click.
// Points are y-up, in the screen's coordinates.
struct RadialMenuState {
    enum class Mode { holding, clicking };

    // What the controller does after a step.
    struct Effect {
        enum class Kind { runWedge, stayOpen, closeMenu };
        Kind kind = Kind::stayOpen;
        int wedge = -1; // for runWedge

        static Effect runWedge(int index) { return {Kind::runWedge, index}; }
        static Effect stayOpen() { return {Kind::stayOpen, -1}; }
        static Effect closeMenu() { return {Kind::closeMenu, -1}; }
        bool operator==(const Effect&) const = default;
    };

    static constexpr double movementThreshold = 6;
    static constexpr qint64 idleLimitMs = 20'000;

    RadialGeometry geometry;
    QPointF centre;
    QList<bool> filled;
    QPointF startPointer;
    Mode mode = Mode::holding;
    std::optional<int> hovered;
    bool hasMoved = false;
    QDateTime lastActivity;

    Effect tick(QPointF pointer, bool modifiersHeld, const QDateTime& now);
    Effect click(QPointF location, const QDateTime& now);

    bool operator==(const RadialMenuState&) const = default;

private:
    std::optional<int> wedgeUnder(QPointF point, bool requireRing) const;
    bool isFilled(int index) const;
    void setHovered(std::optional<int> wedge, const QDateTime& now);
};

} // namespace Features::RadialMenu
