#include "Features/RadialMenu/RadialGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Features::RadialMenu {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

double clampedAxis(double value, double lowest, double highest)
{
    if (lowest > highest)
        return (lowest + highest) / 2;
    return std::clamp(value, lowest, highest);
}

} // namespace

std::optional<int> RadialGeometry::wedge(QPointF offset) const
{
    if (count <= 0 || innerRadius > std::hypot(offset.x(), offset.y()))
        return std::nullopt;
    double angle = std::atan2(offset.x(), offset.y());
    if (angle < 0)
        angle += fullTurn;
    const double width = fullTurn / count;
    return int(std::floor((angle + width / 2) / width)) % count;
}

QString RadialGeometry::directionName(int index) const
{
    static const char* const names[] = {"Top", "Top right", "Right", "Bottom right",
                                        "Bottom", "Bottom left", "Left", "Top left"};
    if (count <= 0)
        return QString::fromLatin1(names[0]);
    const double eighths = index * (fullTurn / count) / (std::numbers::pi / 4);
    const long k = std::lround(eighths); // halves away from zero
    return QString::fromLatin1(names[((k % 8) + 8) % 8]);
}

QPointF RadialGeometry::clampedCentre(QPointF point, const QRectF& area, double radius)
{
    const QRectF box = area.normalized();
    return {clampedAxis(point.x(), box.left() + radius, box.right() - radius),
            clampedAxis(point.y(), box.top() + radius, box.bottom() - radius)};
}

} // namespace Features::RadialMenu
