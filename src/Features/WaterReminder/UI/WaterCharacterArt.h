#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace Features::WaterReminder {

struct WaterCharacterPose;

// Paints one frame of the water figure, vector drawing only, with its soft
// shadow and white halo, and above it while the pose asks the speech bubble
// "Time for water". Colours are made once; the bubble with its shadow once
// for a size and ratio, as only its opacity changes, and the ground shadow
// until a hop changes it; a frame's working images are kept for the next on
// the same thread. Coordinates are the
// view's, y downwards.
class WaterCharacterArt {
public:
    static constexpr double boxWidth = 112;
    static constexpr double boxHeight = 130;

    // The whole frame into `bounds`; the layers are rendered at `ratio`
    // device pixels a point.
    static void drawScene(QPainter& painter, const WaterCharacterPose& pose, const QRectF& bounds, qreal ratio);
    // The figure alone, with its shadows, into `box`.
    static void draw(QPainter& painter, const WaterCharacterPose& pose, const QRectF& box, const QRectF& bounds,
                     qreal ratio);
    // The frame as an image of `size` points at `ratio`.
    static QImage render(const WaterCharacterPose& pose, const QSizeF& size, qreal ratio);
    // The same into `frame`, which is kept from frame to frame: made anew
    // only when the size or ratio changes, else cleared where `drawn` (kept
    // with it) says the last frame drew, and drawn over.
    static void renderInto(QImage& frame, QRect& drawn, const WaterCharacterPose& pose, const QSizeF& size,
                           qreal ratio);

    // Where the parts go in a view of `bounds`.
    static QRectF figureBox(const QRectF& bounds);
    static QRectF bubbleRect(const QRectF& bounds);
    static QRectF bubbleBody(const QRectF& bounds);
    static QPointF bubbleTailTip(const QRectF& bounds);
    // The water's surface in the glass's upright frame for a tilt and level;
    // none when the level shows no water.
    static std::optional<double> waterSurface(double glassAngle, double level);
    // Centre of splash drop `index` at progress `p`, from the splash origin.
    static std::optional<QPointF> splashDrop(int index, double p);
    // Height of an open eye for a blink, and whether it keeps its highlights.
    static double eyeHeight(double blink);
};

} // namespace Features::WaterReminder
