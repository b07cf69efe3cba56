#pragma once

#include "Features/ScreenText/Annotation.h"

#include <QImage>
#include <QList>
#include <QRectF>

#include <optional>

namespace Features::ScreenText {

// Draws marks onto a capture: the image, then every drawable mark in list
// order, into a new RGBA (premultiplied, sRGB) bitmap. No cache: each call
// starts from the unmarked image. Safe on any thread.
class AnnotationRenderer {
public:
    // Nothing when the image is empty or no bitmap can be made.
    static std::optional<QImage> render(const QImage& image, const QList<Annotation>& marks);

    // An arrow's head length: max(4 × width, 18).
    static qreal headLength(qreal lineWidth);
    // Text's pixel size: max(4 × width, 18).
    static qreal textSize(qreal lineWidth);
    // Pixelate's square block: max(min(w, h) / 6, 12).
    static qreal blockSize(const QRectF& rect);
    // Coarsens `rect` of `image` in place into blocks on a grid centred on
    // the region, each the average of its pixels, edges clamped.
    static void pixelate(QImage& image, const QRectF& rect);
};

} // namespace Features::ScreenText
