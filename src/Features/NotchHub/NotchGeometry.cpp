#include "Features/NotchHub/NotchGeometry.h"

namespace Features::NotchHub {

std::optional<NotchScreen> NotchGeometry::chooseScreen(const QList<NotchScreen>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    for (const NotchScreen& screen : screens)
        if (screen.isBuiltIn)
            return screen;
    for (const NotchScreen& screen : screens)
        if (screen.hasNotch())
            return screen;
    return screens.first();
}

QRectF NotchGeometry::notchRect(const NotchScreen& screen)
{
    if (screen.hasNotch()) {
        const double left = screen.auxiliaryLeft->x() + screen.auxiliaryLeft->width();
        const double right = screen.auxiliaryRight->x();
        const double top = screen.frame.y() + screen.frame.height();
        return {left, top - screen.safeAreaTop, right - left, screen.safeAreaTop};
    }
    // A top panel belongs to another program: the pill hangs below it.
    const double workTop = screen.visibleFrame.isEmpty() ? screen.frame.y() + screen.frame.height()
                                                          : screen.visibleFrame.y() + screen.visibleFrame.height();
    const double midX = screen.frame.x() + screen.frame.width() / 2;
    return {midX - plainWidth / 2, workTop - plainHeight, plainWidth, plainHeight};
}

} // namespace Features::NotchHub
