#include "UI/Monitor/MonitorSparkline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

QColor sparklineShade(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

} // namespace

MonitorSparkline::MonitorSparkline(const QList<double>& values, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_values(values)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(lineHeight);
}

QList<QPointF> MonitorSparkline::points(const QList<double>& values, const QSizeF& size)
{
    QList<QPointF> result;
    result.reserve(values.size());
    const qsizetype count = values.size();
    for (qsizetype index = 0; index < count; ++index) {
        const double value = values[index];
        const double level = std::isnan(value) || value < 0 ? 0.0 : std::min(value, 1.0);
        const double x = count < 2 ? 0.0 : double(index) * size.width() / double(count - 1);
        result.append(QPointF(x, (1 - level) * (size.height() - 2) + 1));
    }
    return result;
}

void MonitorSparkline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_values.size() < 2) {
        painter.setPen(QPen(sparklineShade(palette().color(QPalette::WindowText), 0.06), 1));
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
        return;
    }
    const QList<QPointF> line = points(m_values, QSizeF(size()));
    QPainterPath area(QPointF(line.first().x(), height()));
    QPainterPath stroke(line.first());
    for (const QPointF& point : line) {
        area.lineTo(point);
        if (&point != &line.first())
            stroke.lineTo(point);
    }
    area.lineTo(QPointF(line.last().x(), height()));
    area.closeSubpath();

    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, sparklineShade(m_tint, 0.28));
    fade.setColorAt(1, sparklineShade(m_tint, 0.03));
    painter.fillPath(area, fade);
    painter.setPen(QPen(m_tint, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroke);
}

} // namespace UI
