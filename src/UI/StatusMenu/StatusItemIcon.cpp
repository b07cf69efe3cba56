#include "UI/StatusMenu/StatusItemIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

QImage StatusItemIcon::draw(int size, bool awake, const QColor& colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size;
    const qreal h = size;
    const auto at = [&](qreal x, qreal y) { return QPointF(x * w, y * h); };

    QPainterPath outline;
    outline.moveTo(at(0.50, 0.04));
    for (const QPointF& point : {QPointF(0.97, 0.42), QPointF(0.97, 0.95), QPointF(0.70, 0.95), QPointF(0.70, 0.42),
                                 QPointF(0.50, 0.58), QPointF(0.30, 0.42), QPointF(0.30, 0.95), QPointF(0.03, 0.95),
                                 QPointF(0.03, 0.42)})
        outline.lineTo(at(point.x(), point.y()));
    outline.closeSubpath();
    outline.addRoundedRect(QRectF(at(0.44, 0.72), QSizeF(0.12 * w, 0.23 * h)), 0.045 * w, 0.045 * h);
    painter.fillPath(outline, colour);

    if (awake) {
        const QPointF centre = at(0.88, 0.11);
        const qreal radius = 0.11 * w;
        const qreal gap = 0.05 * w;
        painter.setPen(Qt::NoPen);
        // Clear a ring first so the dot stands free of the outline.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, radius + gap, radius + gap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(colour);
        painter.drawEllipse(centre, radius, radius);
    }
    return image;
}

QIcon StatusItemIcon::image(int size, bool awake, const QColor& colour)
{
    QIcon icon;
    for (const int scale : {1, 2})
        icon.addPixmap(QPixmap::fromImage(draw(size * scale, awake, colour)));
    return icon;
}

QString StatusItemIcon::accessibilityDescription(bool awake)
{
    return awake ? QStringLiteral("Tessary, keeping this computer awake") : QStringLiteral("Tessary");
}

} // namespace UI
