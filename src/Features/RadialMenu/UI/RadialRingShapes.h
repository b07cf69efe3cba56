#pragma once

#include "Features/RadialMenu/RadialGeometry.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace Features::RadialMenu {

// The ring's outlines in the view's own coordinates (y down) around a
// centre: angles run clockwise from straight up.
struct RadialRingShapes {
    // How far the highlight stops short of each wedge edge, in radians.
    static constexpr double edgeGap = 0.012;
    static constexpr int arcSegments = 24;

    static QPointF pointAt(QPointF centre, double angle, double radius);
    // The highlight of wedge `index`: an annular sector 3 points inside the
    // ring, as a polygon of `arcSegments` segments along each arc.
    static QPainterPath wedge(const RadialGeometry& geometry, int index, QPointF centre);
    // The line between wedge `index` − 1 and wedge `index`.
    static QPainterPath separator(const RadialGeometry& geometry, int index, QPointF centre);
    // Where wedge `index`'s icon and label are centred.
    static QPointF contentPosition(const RadialGeometry& geometry, int index, QPointF centre);
    // The widest a strip from `top` to `bottom` that holds `middle` across
    // may be and still lie inside wedge `index`: the room a line of text has.
    static QRectF roomAcross(const RadialGeometry& geometry, int index, QPointF centre, double middle, double top,
                             double bottom);
};

} // namespace Features::RadialMenu
