#include "Features/RadialMenu/UI/RadialRingShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Features::RadialMenu {

namespace {

double wedgeWidth(const RadialGeometry& geometry)
{
    return 2 * std::numbers::pi / std::max(geometry.count, 1);
}

} // namespace

QPointF RadialRingShapes::pointAt(QPointF centre, double angle, double radius)
{
    return {centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)};
}

QPainterPath RadialRingShapes::wedge(const RadialGeometry& geometry, int index, QPointF centre)
{
    const double width = wedgeWidth(geometry);
    const double start = index * width - width / 2 + edgeGap;
    const double end = index * width + width / 2 - edgeGap;
    const double inner = geometry.innerRadius + 3;
    const double outer = geometry.outerRadius - 3;
    const auto angleAt = [&](int k) { return start + k * (end - start) / arcSegments; };
    QPainterPath path(pointAt(centre, start, inner));
    for (int k = 0; k <= arcSegments; ++k)
        path.lineTo(pointAt(centre, angleAt(k), outer));
    for (int k = arcSegments; k >= 0; --k)
        path.lineTo(pointAt(centre, angleAt(k), inner));
    path.closeSubpath();
    return path;
}

QPainterPath RadialRingShapes::separator(const RadialGeometry& geometry, int index, QPointF centre)
{
    const double angle = index * wedgeWidth(geometry) - wedgeWidth(geometry) / 2;
    QPainterPath path(pointAt(centre, angle, geometry.innerRadius));
    path.lineTo(pointAt(centre, angle, geometry.outerRadius - 6));
    return path;
}

QPointF RadialRingShapes::contentPosition(const RadialGeometry& geometry, int index, QPointF centre)
{
    return pointAt(centre, index * wedgeWidth(geometry), (geometry.innerRadius + geometry.outerRadius) / 2);
}

QRectF RadialRingShapes::roomAcross(const RadialGeometry& geometry, int index, QPointF centre, double middle,
                                    double top, double bottom)
{
    const QPainterPath shape = wedge(geometry, index, centre);
    const auto holds = [&](double left, double right) { return shape.contains(QRectF(left, top, right - left, bottom - top)); };
    if (!holds(middle - 0.5, middle + 0.5))
        return QRectF(middle, top, 0, bottom - top);
    // Halving to a hundredth of a pixel each way: the wedge is whole across
    // a strip, so a shorter reach from `middle` fits where a longer one does.
    const auto reach = [&](const auto& fitsAt) {
        double least = 0.5;
        double most = 2 * geometry.outerRadius;
        while (most - least > 0.01) {
            const double length = (least + most) / 2;
            (fitsAt(length) ? least : most) = length;
        }
        return least;
    };
    const double left = reach([&](double length) { return holds(middle - length, middle + 0.5); });
    const double right = reach([&](double length) { return holds(middle - 0.5, middle + length); });
    return QRectF(middle - left, top, left + right, bottom - top);
}

} // namespace Features::RadialMenu
