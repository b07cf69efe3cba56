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

} // namespace Features::RadialMenu
