#include "Features/NotchHub/NotchScreen.h"

#include "Platform/Displays/DisplayOutput.h"

namespace Features::NotchHub {

QRectF NotchScreen::flipped(const QRectF& rect, double primaryBottom)
{
    return {rect.x(), primaryBottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

NotchScreen NotchScreen::fromScreen(const QString& name, const QRectF& geometry, const QRectF& available,
                                    double primaryBottom, const QList<Platform::DisplayOutput>& outputs)
{
    NotchScreen screen;
    screen.frame = flipped(geometry, primaryBottom);
    screen.visibleFrame = flipped(available, primaryBottom);
    for (const Platform::DisplayOutput& output : outputs) {
        if (output.connector == name) {
            screen.id = output.id;
            screen.isBuiltIn = output.isBuiltIn;
            break;
        }
    }
    return screen;
}

} // namespace Features::NotchHub
