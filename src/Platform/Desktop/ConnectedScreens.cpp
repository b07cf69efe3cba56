#include "Platform/Desktop/ConnectedScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform::Linux {

WallpaperScreens ConnectedScreens::list()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeOne(primary);
        screens.prepend(primary);
    }
    WallpaperScreens list;
    for (const QScreen* screen : screens)
        list.append({screen->name(), screen->serialNumber(), int(list.size())});
    return list;
}

} // namespace Platform::Linux
