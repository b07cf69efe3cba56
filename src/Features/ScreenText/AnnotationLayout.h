#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace Features::ScreenText {

// Where a capture shows in the editor's canvas: centred, never more than
// one point per pixel.
struct AnnotationLayout {
    qreal scale = 1; // view points per image pixel, at most 1
    QPointF origin;  // the image's top-left in the canvas
    QSizeF size;     // the shown image in points

    static AnnotationLayout forCanvas(const QSizeF& canvas, const QSize& image);

    // Not clamped: marks may begin or end past the image's edges.
    QPointF toImage(const QPointF& view) const { return (view - origin) / scale; }
    QPointF toView(const QPointF& image) const { return origin + scale * image; }

    // The editor window's first content size: the capture at its size in
    // points on that screen, shrunk into `area`, with 52 points of toolbar,
    // at least 620 × 380. Without a screen: scale 2 in 1190 × 765.
    struct Screen {
        qreal scale = 1;
        QSizeF area; // 85 % of the available geometry
    };
    static QSizeF windowContentSize(const QSize& pixels, const std::optional<Screen>& screen);
};

} // namespace Features::ScreenText
