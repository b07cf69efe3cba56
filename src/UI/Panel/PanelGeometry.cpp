#include "UI/Panel/PanelGeometry.h"

#include <algorithm>
#include <cmath>

namespace UI {

double PanelGeometry::unitClamped(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

double PanelGeometry::sliderFillWidth(double value, double width, double height)
{
    return (width - height) * unitClamped(value) + height;
}

double PanelGeometry::sliderValueAt(double x, double width, double height)
{
    double offset = x - height / 2;
    // A slider hardly wider than it is tall would divide by almost nothing.
    if (width - height >= 1)
        offset /= width - height;
    return unitClamped(offset);
}

double PanelGeometry::shrinkFactor(double textWidth, double available, double smallest)
{
    if (textWidth <= available || textWidth <= 0)
        return 1;
    return std::max(smallest, available / textWidth);
}

double PanelGeometry::ringSweepDegrees(double value)
{
    return unitClamped(value) * 360;
}

QList<QRectF> PanelGeometry::stackedBarRects(const QList<double>& values, double total, QSizeF size)
{
    QList<QRectF> rects;
    rects.reserve(values.size());
    double x = 0;
    for (const double value : values) {
        double width = 0;
        if (total > 0 && !std::isnan(value))
            width = std::clamp(value / total * size.width(), 0.0, size.width());
        rects.append(QRectF(x, 0, width, size.height()));
        x += width + 1;
    }
    return rects;
}

QList<QPointF> PanelGeometry::sparklinePoints(const QList<double>& samples, int capacity, QSizeF size)
{
    const double step = std::max(capacity - 1, 1);
    const auto count = samples.size();
    QList<QPointF> points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double x = size.width() - double(count - 1 - i) / step * size.width();
        points.append(QPointF(x, size.height() - unitClamped(samples[i]) * size.height()));
    }
    return points;
}

double PanelGeometry::usageBarFill(double value, double width)
{
    return width * unitClamped(value);
}

} // namespace UI
