#include "Features/WindowSwitcher/DockTarget.h"

namespace Features::WindowSwitcher {

std::optional<DockTarget> DockTarget::at(QPointF point, const QList<Platform::TaskBarButton>& buttons)
{
    for (const Platform::TaskBarButton& button : buttons) {
        const QRectF place(button.place);
        // The far edges are outside, as for the hover strips.
        if (point.x() >= place.left() && point.x() < place.left() + place.width() && point.y() >= place.top()
            && point.y() < place.top() + place.height())
            return DockTarget{button.pid, button.place};
    }
    return std::nullopt;
}

} // namespace Features::WindowSwitcher
