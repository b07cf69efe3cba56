#include "UI/Panel/Charts/StackedBar.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

StackedBar::StackedBar(const QList<Segment>& segments, double total, int height, QWidget* parent)
    : QWidget(parent)
    , m_segments(segments)
    , m_total(total)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StackedBar::setSegments(const QList<Segment>& segments, double total)
{
    m_segments = segments;
    m_total = total;
    update();
}

QList<QRectF> StackedBar::segmentRects() const
{
    QList<double> values;
    values.reserve(m_segments.size());
    for (const Segment& segment : m_segments)
        values.append(segment.value);
    return PanelGeometry::stackedBarRects(values, m_total, QSizeF(size()));
}

void StackedBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    const qreal radius = height() * 0.5;
    outline.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(outline);
    painter.fillRect(rect(), PanelColours::withOpacity(PanelColours::from(palette()).quaternary, 0.5));
    const QList<QRectF> rects = segmentRects();
    for (qsizetype i = 0; i < rects.size(); ++i)
        painter.fillRect(rects[i], m_segments[i].colour);
}

} // namespace UI
