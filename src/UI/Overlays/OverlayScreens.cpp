#include "UI/Overlays/OverlayScreens.h"

#include "UI/Overlays/HUDPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace UI {

namespace {

QList<HUDPlacement::Screen> screensInOrder(int& primary)
{
    QList<HUDPlacement::Screen> screens;
    primary = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = int(screens.size());
        screens.append({screen->geometry(), screen->availableGeometry()});
    }
    return screens;
}

} // namespace

std::optional<QRect> OverlayScreens::availableAreaAtPointer()
{
    int primary = -1;
    const QList<HUDPlacement::Screen> screens = screensInOrder(primary);
    return HUDPlacement::area(QCursor::pos(), screens, primary);
}

std::optional<QRect> OverlayScreens::frameAtPointer()
{
    int primary = -1;
    QList<HUDPlacement::Screen> screens = screensInOrder(primary);
    for (HUDPlacement::Screen& screen : screens)
        screen.available = screen.frame;
    return HUDPlacement::area(QCursor::pos(), screens, primary);
}

} // namespace UI
