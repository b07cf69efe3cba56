#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace Features::ScreenText {

// Where a pin opens and how big: fitted into 60 % of the screen's available
// area (never enlarged), at least 80 × 60, cascading 24 points right and down
// per open pin and back to the middle after eight. Points of the screen.
class PinnedImageLayout {
public:
    static constexpr int limit = 20;
    static constexpr qreal cascadeStep = 24;
    static constexpr int cascadeLength = 8;
    static constexpr qreal minimumWidth = 80;
    static constexpr qreal minimumHeight = 60;

    // `natural` is the image's pixel size divided by the screen's scale.
    static QSizeF size(const QSizeF& natural, const QSizeF& available);
    // The top-left of a new pin while `openCount` others are open.
    static QPointF origin(const QRectF& available, const QSizeF& size, int openCount);
    // A proposed size brought back to the pin's proportions: the side that
    // moved more leads.
    static QSize keepAspect(const QSize& proposed, const QSize& current, const QSizeF& aspect);
};

} // namespace Features::ScreenText
