#include "Features/Input/Clicks/ClickTargets.h"

namespace Features::Input {

bool ClickTargets::holds(const QRectF& area, const QPointF& point)
{
    return point.x() >= area.left() && point.x() < area.left() + area.width() && point.y() >= area.top()
        && point.y() < area.top() + area.height();
}

QList<QRectF> ClickTargets::taskBarAreas(const QList<Platform::TaskBarButton>& buttons)
{
    QList<QRectF> areas;
    for (const Platform::TaskBarButton& button : buttons)
        if (button.place.width() > 0 && button.place.height() > 0 && !areas.contains(QRectF(button.place)))
            areas.append(QRectF(button.place));
    return areas;
}

std::optional<Platform::TaskBarButton> ClickTargets::taskBarButtonAt(const QPointF& point,
                                                                     const QList<Platform::TaskBarButton>& buttons)
{
    for (const Platform::TaskBarButton& button : buttons) {
        if (holds(QRectF(button.place), point))
            return button;
    }
    return std::nullopt;
}

} // namespace Features::Input
