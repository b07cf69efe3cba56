#include "Features/Windows/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace Features::Windows::WindowGeometry {

namespace {

double sharedArea(const QRectF& first, const QRectF& second)
{
    const QRectF shared = first.normalized().intersected(second.normalized());
    return shared.isEmpty() ? 0.0 : shared.width() * shared.height();
}

} // namespace

std::optional<qsizetype> screenContaining(const QRectF& frame, const QList<DisplayArea>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    qsizetype best = 0;
    double bestArea = sharedArea(frame, screens.first().frame);
    for (qsizetype index = 1; index < screens.size(); ++index) {
        const double area = sharedArea(frame, screens.at(index).frame);
        if (area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    return best;
}

QRectF proportionalFrame(const QRectF& window, const QRectF& from, const QRectF& to)
{
    const QRectF a = from.normalized();
    const QRectF b = to.normalized();
    if (!(a.width() > 0) || !(a.height() > 0))
        return b;
    const double sx = b.width() / a.width();
    const double sy = b.height() / a.height();
    const double width = std::min(b.width(), window.width() * sx);
    const double height = std::min(b.height(), window.height() * sy);
    double x = b.x() + (window.x() - a.x()) * sx;
    double y = b.y() + (window.y() - a.y()) * sy;
    if (x <= b.left())
        x = b.left();
    if (y <= b.top())
        y = b.top();
    if (b.right() - width < x)
        x = b.right() - width;
    if (b.bottom() - height < y)
        y = b.bottom() - height;
    return {x, y, width, height};
}

bool isFilling(const QRectF& first, const QRectF& second, double tolerance)
{
    const QRectF p = first.normalized();
    const QRectF q = second.normalized();
    return std::abs(p.x() - q.x()) <= tolerance && std::abs(p.y() - q.y()) <= tolerance
        && std::abs(p.width() - q.width()) <= tolerance && std::abs(p.height() - q.height()) <= tolerance;
}

} // namespace Features::Windows::WindowGeometry
