#include "UI/Kit/EveryWorkspace.h"

#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/X11Atom.h"

#include <QWidget>

#include <xcb/xcb.h>

namespace UI {

void EveryWorkspace::keep(QWidget& window)
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection)
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    // Added to the states Qt writes, which it keeps when it writes its own.
    const xcb_atom_t sticky = Platform::internX11Atom(connection, "_NET_WM_STATE_STICKY");
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, Platform::internX11Atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 1, &sticky);
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Platform::internX11Atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    xcb_flush(connection);
}

} // namespace UI
