#include "Features/Presentation/UI/DesktopCoverWindow.h"

#include "Features/Presentation/CoverPlacement.h"
#include "UI/Kit/ApplicationX11Connection.h"

#include <QPainter>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Features::Presentation {

namespace {

xcb_atom_t coverAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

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
        states.push_back(coverAtom(connection, name));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()),
                        coverAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    // On every workspace, for window managers that read the desktop number.
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()),
                        coverAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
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
