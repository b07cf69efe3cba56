#pragma once

#include "Features/Camera/CameraPreviewShape.h"
#include "Features/Camera/CameraPreviewSize.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Features::Camera {

// Where the preview sits and how big it is: plain arithmetic the window and
// its controller share.
struct CameraPreviewGeometry {
    static constexpr QSize smallest{120, 90};
    static constexpr int screenMargin = 24;
    static constexpr qreal roundedRadius = 18;

    static int width(CameraPreviewSize size);
    // Width over the shape's aspect (1 or 4 : 3), halves away from zero.
    static int heightFor(int width, CameraPreviewShape shape);
    static QSize sizeOf(CameraPreviewSize size, CameraPreviewShape shape);
    // The same centre at a new size.
    static QRect keepingCentre(const QRect& frame, QSize size);
    // The bottom right corner of the screen's free area, `screenMargin` in.
    static QRect atBottomRight(const QRect& available, QSize size);
    // The frame a resize by the outline reaches with the pointer at
    // `pointer`: the centre stays, the outline follows the pointer, the
    // shape's aspect holds and nothing gets smaller than `smallest`.
    static QRect resizedToward(const QRect& frame, QPoint pointer, CameraPreviewShape shape);
    // Half the shorter side for a circle, else `roundedRadius`.
    static qreal cornerRadius(QSize size, CameraPreviewShape shape);
    // The close button's 20 × 20 square, inset 0.15 of the width from the
    // top right corner (on a circle's outline).
    static QRect closeButton(QSize size);
};

} // namespace Features::Camera
