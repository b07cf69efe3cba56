#include "UI/Panel/Charts/RingArc.h"

#include "UI/Panel/PanelGeometry.h"

#include <QPainter>

namespace UI {

void RingArc::draw(QPainter& painter, const QRectF& square, qreal lineWidth, double value, const QColor& track,
                   const QColor& tint)
{
    const QRectF circle = square.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    if (const double sweep = PanelGeometry::ringSweepDegrees(value); sweep > 0) {
        painter.setPen(QPen(tint, lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * 16, -qRound(sweep * 16));
    }
    painter.restore();
}

} // namespace UI
