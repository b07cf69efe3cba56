#include "Features/Camera/CameraPreviewGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Features::Camera {

int CameraPreviewGeometry::width(CameraPreviewSize size)
{
    switch (size) {
    case CameraPreviewSize::small:
        return 180;
    case CameraPreviewSize::large:
        return 380;
    case CameraPreviewSize::medium:
        break;
    }
    return 260;
}

int CameraPreviewGeometry::heightFor(int width, CameraPreviewShape shape)
{
    return shape == CameraPreviewShape::circle ? width : int(std::lround(width * 3.0 / 4.0));
}

QSize CameraPreviewGeometry::sizeOf(CameraPreviewSize size, CameraPreviewShape shape)
{
    const int wide = width(size);
    return {wide, heightFor(wide, shape)};
}

QRect CameraPreviewGeometry::keepingCentre(const QRect& frame, QSize size)
{
    return {frame.x() + (frame.width() - size.width()) / 2, frame.y() + (frame.height() - size.height()) / 2,
            size.width(), size.height()};
}

QRect CameraPreviewGeometry::atBottomRight(const QRect& available, QSize size)
{
    return {available.x() + available.width() - size.width() - screenMargin,
            available.y() + available.height() - size.height() - screenMargin, size.width(), size.height()};
}

QRect CameraPreviewGeometry::resizedToward(const QRect& frame, QPoint pointer, CameraPreviewShape shape)
{
    const QPointF centre = QRectF(frame).center();
    const qreal dx = std::abs(pointer.x() - centre.x());
    const qreal dy = std::abs(pointer.y() - centre.y());
    qreal wide = shape == CameraPreviewShape::circle ? 2 * std::hypot(dx, dy) : 2 * std::max(dx, dy * 4.0 / 3.0);
    const int smallestWidth = std::max(smallest.width(), shape == CameraPreviewShape::circle
                                                             ? smallest.height()
                                                             : int(std::ceil(smallest.height() * 4.0 / 3.0)));
    const int width = std::max(smallestWidth, int(std::lround(wide)));
    return keepingCentre(frame, {width, heightFor(width, shape)});
}

qreal CameraPreviewGeometry::cornerRadius(QSize size, CameraPreviewShape shape)
{
    return shape == CameraPreviewShape::circle ? std::min(size.width(), size.height()) / 2.0 : roundedRadius;
}

QRect CameraPreviewGeometry::closeButton(QSize size)
{
    const int inset = int(std::lround(0.15 * size.width()));
    return {size.width() - inset - 10, inset - 10, 20, 20};
}

} // namespace Features::Camera
