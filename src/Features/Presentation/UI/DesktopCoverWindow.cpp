#include "Features/Presentation/UI/DesktopCoverWindow.h"

#include "Features/Presentation/CoverPlacement.h"
#include "Platform/Desktop/X11Atom.h"
#include "UI/Kit/ApplicationX11Connection.h"

#include <QPainter>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Features::Presentation {

DesktopCoverWindow::DesktopCoverWindow(QScreen* screen, QImage wallpaper)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint
                           | Qt::WindowDoesNotAcceptFocus),
      m_wallpaper(std::move(wallpaper))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setScreen(screen);
    setGeometry(screen->geometry());
}

void DesktopCoverWindow::markForWindowManager()
{
    xcb_connection_t* connection = UI::applicationX11Connection();
    if (!connection)
        return;
    std::vector<xcb_atom_t> states;
    for (const char* name : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_SKIP_PAGER"})
        states.push_back(Platform::internX11Atom(connection, name));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()),
                        Platform::internX11Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    // On every workspace, for window managers that read the desktop number.
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()),
                        Platform::internX11Atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    xcb_flush(connection);
}

void DesktopCoverWindow::paintEvent(QPaintEvent*)
{
    if (m_wallpaper.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(CoverPlacement::drawnRect(m_wallpaper.size(), size()), m_wallpaper);
}

} // namespace Features::Presentation
