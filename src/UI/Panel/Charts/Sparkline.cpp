#include "UI/Panel/Charts/Sparkline.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

Sparkline::Sparkline(const QList<double>& samples, const QColor& colour, int capacity, QWidget* parent)
    : QWidget(parent)
    , m_samples(samples)
    , m_colour(colour)
    , m_capacity(capacity)
{
    setFixedHeight(lineHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Sparkline::setSamples(const QList<double>& samples)
{
    m_samples = samples;
    update();
}

QList<QPointF> Sparkline::points() const
{
    return PanelGeometry::sparklinePoints(m_samples, m_capacity, QSizeF(size()));
}

void Sparkline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 5, 5);
    painter.setClipPath(outline);
    painter.fillRect(rect(), PanelColours::withOpacity(PanelColours::from(palette()).quaternary, 0.3));

    const QList<QPointF> line = points();
    if (line.size() < 2)
        return;
    QPainterPath area(QPointF(line.first().x(), height()));
    for (const QPointF& point : line)
        area.lineTo(point);
    area.lineTo(width(), height());
    area.closeSubpath();
    painter.fillPath(area, PanelColours::withOpacity(m_colour, 0.28));
    painter.setPen(QPen(m_colour, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPolyline(line.constData(), int(line.size()));
}

} // namespace UI
