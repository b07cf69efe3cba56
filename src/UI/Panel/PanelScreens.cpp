#include "UI/Panel/PanelScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace UI {

QList<Shell::PanelPlacement::Screen> PanelScreens::all()
{
    QList<Shell::PanelPlacement::Screen> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->availableGeometry()});
    return screens;
}

std::optional<qsizetype> PanelScreens::primaryIndex()
{
    const qsizetype index = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
    return index < 0 ? std::nullopt : std::optional(index);
}

std::optional<QPoint> PanelScreens::origin(const QRect& anchor, QSize size)
{
    return Shell::PanelPlacement::origin(anchor, size, all(), primaryIndex());
}

QRect PanelScreens::room(const QRect& anchor)
{
    const std::optional<Shell::PanelPlacement::Screen> screen = Shell::PanelPlacement::screenFor(anchor, all(), primaryIndex());
    return screen ? Shell::PanelPlacement::room(anchor, *screen) : QRect();
}

} // namespace UI
