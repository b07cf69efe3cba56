#include "UI/Overlays/PointerScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace UI {

std::optional<QRect> PointerScreen::usableArea()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

} // namespace UI
