#include "UI/Kit/WindowRoom.h"

#include "Shell/Panel/PanelPlacement.h"
#include "UI/Kit/WholeOnScreen.h"
#include "UI/Panel/PanelScreens.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace UI {

WindowRoom::WindowRoom(std::function<QRect()> trayAnchor)
    : m_trayAnchor(std::move(trayAnchor))
{
}

QRect WindowRoom::room() const
{
    return PanelScreens::room(m_trayAnchor ? m_trayAnchor() : QRect());
}

QRect WindowRoom::roomOn(const QScreen& screen) const
{
    return Shell::PanelPlacement::room(m_trayAnchor ? m_trayAnchor() : QRect(),
                                       {screen.geometry(), screen.availableGeometry()});
}

void WindowRoom::centre(QWidget& window) const
{
    const QRect room = this->room();
    if (room.isEmpty())
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(room.center());
    window.move(frame.topLeft());
    keepWhole(window);
}

void WindowRoom::keepWhole(QWidget& window) const
{
    WholeOnScreen::keep(window, [room = *this, window = QPointer<QWidget>(&window)] {
        const QScreen* screen = window ? window->screen() : nullptr;
        return screen ? room.roomOn(*screen) : QRect();
    });
}

} // namespace UI
