#include "UI/Overlays/HUDPlacement.h"

#include <QtMath>

namespace UI {

std::optional<QRect> HUDPlacement::area(const QPoint& pointer, const QList<Screen>& screens, int primary)
{
    for (const Screen& screen : screens) {
        if (screen.frame.contains(pointer))
            return screen.available;
    }
    if (primary >= 0 && primary < screens.size())
        return screens[primary].available;
    return std::nullopt;
}

QRect HUDPlacement::frame(const QSize& size, const QRect& available)
{
    const int x = available.x() + qRound((available.width() - size.width()) / 2.0);
    const int bottom = available.y() + available.height() - qRound(available.height() * 0.14);
    return {x, bottom - size.height(), size.width(), size.height()};
}

} // namespace UI
