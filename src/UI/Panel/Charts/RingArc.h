#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace UI {

// How every ring of the panel is drawn: a full track, then the value's arc
// from 12 o'clock clockwise with round ends, both inset by half the line
// so the stroke stays inside `square`.
struct RingArc {
    static void draw(QPainter& painter, const QRectF& square, qreal lineWidth, double value, const QColor& track,
                     const QColor& tint);
};

} // namespace UI
