#include "UI/Overlays/OverlayCapsule.h"

#include <QPainter>
#include <QPalette>

namespace UI {

void OverlayCapsule::paint(QPainter& painter, const QRect& bounds, const QPalette& palette)
{
    QColor fill = palette.color(QPalette::Window);
    fill.setAlpha(235);
    QColor edge = palette.color(QPalette::WindowText);
    edge.setAlpha(40);
    const QRectF capsule = QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, radius, radius);
    painter.restore();
}

} // namespace UI
