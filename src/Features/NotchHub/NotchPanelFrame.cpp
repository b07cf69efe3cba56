#include "Features/NotchHub/NotchPanelFrame.h"

#include <algorithm>

namespace Features::NotchHub {

QRectF NotchPanelFrame::frame(NotchHubPhase phase, const QRectF& notch, const QRectF& screenFrame, double expandedHeight)
{
    const double w = notch.width();
    const double h = notch.height();
    double width = w;
    double height = h;
    switch (phase) {
    case NotchHubPhase::idle:
        break;
    case NotchHubPhase::hover:
        width = w + 16;
        height = h + 4;
        break;
    case NotchHubPhase::expanded:
        width = std::max(w + 40, expandedWidth);
        height = h + expandedHeight;
        break;
    case NotchHubPhase::hud:
        width = std::max(w + 40, badgeWidth);
        height = h + badgeHeight;
        break;
    }
    double x = notch.center().x() - width / 2;
    const double y = notch.y() + notch.height() - height;
    if (screenFrame.x() > x)
        x = screenFrame.x();
    if (x + width > screenFrame.x() + screenFrame.width())
        x = screenFrame.x() + screenFrame.width() - width;
    return {x, y, width, height};
}

} // namespace Features::NotchHub
