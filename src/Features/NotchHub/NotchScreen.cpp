#include "Features/NotchHub/NotchScreen.h"

#include "Platform/Displays/DisplayOutput.h"

namespace Features::NotchHub {

QRectF NotchScreen::flipped(const QRectF& rect, double primaryBottom)
{
    return {rect.x(), primaryBottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QRectF NotchScreen::rootPixels(double primaryBottom) const
{
    const QRectF logical = flipped(frame, primaryBottom);
    return {logical.topLeft(), logical.size() * devicePixelRatio};
}

NotchScreen NotchScreen::fromScreen(const QString& name, const QRectF& geometry, const QRectF& available,
                                    double primaryBottom, const QList<Platform::DisplayOutput>& outputs,
                                    double devicePixelRatio)
{
    NotchScreen screen;
    screen.devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1;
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
