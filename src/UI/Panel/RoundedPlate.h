#pragma once

#include <QColor>
#include <QSizeF>

#include <optional>

class QPainter;
class QPixmap;
class QPointF;

namespace UI {

// A rounded rectangle of the panel's parts (the card, the module plates, the
// slider's capsules), drawn anti-aliased once per size, radius, colours and
// pixel ratio and then only copied. Drawn afresh, fills this large go through
// the raster engine's worker threads, and every reopening of the panel
// repaints them all. With an edge, fill and edge sit half a pixel in, so that
// the one-pixel line is sharp. GUI thread only.
struct RoundedPlate {
    QSizeF size;
    qreal radius = 0;
    QColor fill;
    std::optional<QColor> edge;
    // What the plate is drawn on, where the window shows nothing through it:
    // the copy is then opaque, its corners this colour.
    std::optional<QColor> backdrop;

    void paint(QPainter& painter, const QPointF& at) const;
    QPixmap pixmap(qreal devicePixelRatio) const;
};

} // namespace UI
