#include "Features/Storage/UI/ActivitySparkline.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Features::Storage {

namespace {
const QColor sparklineGreen(0x34, 0xc7, 0x59);
} // namespace

ActivitySparkline::ActivitySparkline(QList<qint64> values, QWidget* parent)
    : QWidget(parent)
    , m_values(std::move(values))
{
    setFixedHeight(26);
}

QList<QPointF> ActivitySparkline::points(const QList<qint64>& values, double width, double height)
{
    const qint64 largest = values.isEmpty() ? 1 : *std::max_element(values.cbegin(), values.cend());
    const double scale = double(std::max<qint64>(1, largest));
    const double step = values.size() >= 2 ? width / double(values.size() - 1) : 0;
    QList<QPointF> points;
    for (qsizetype index = 0; index < values.size(); ++index)
        points.append({step * double(index), height * (1 - double(values[index]) / scale)});
    return points;
}

void ActivitySparkline::paintEvent(QPaintEvent*)
{
    const QList<QPointF> line = points(m_values, width(), height());
    if (line.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath area;
    area.moveTo(line.first().x(), height());
    for (const QPointF& point : line)
        area.lineTo(point);
    area.lineTo(line.last().x(), height());
    area.closeSubpath();
    QColor fill = sparklineGreen;
    fill.setAlphaF(0.15f);
    painter.fillPath(area, fill);
    QPainterPath stroke;
    stroke.moveTo(line.first());
    for (const QPointF& point : line.mid(1))
        stroke.lineTo(point);
    painter.setPen(QPen(sparklineGreen, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(stroke);
}

} // namespace Features::Storage
