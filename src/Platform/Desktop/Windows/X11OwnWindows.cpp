#include "Platform/Desktop/Windows/X11OwnWindows.h"

#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/Windows/X11WindowShape.h"
#include "Platform/Desktop/X11Atom.h"

#include <QRegion>

#include <xcb/xcb.h>

#include <array>
#include <cmath>

namespace Platform::Linux {

void X11OwnWindows::setShape(quint64 window, const QRegion& shape)
{
    if (xcb_connection_t* connection = applicationX11Connection())
        setWindowShape(connection, uint32_t(window), shape);
}

void X11OwnWindows::keepOnEveryDesktop(quint64 window, Layer layer)
{
    xcb_connection_t* connection = applicationX11Connection();
    if (!connection)
        return;
    const xcb_atom_t states[] = {internX11Atom(connection, layer == Layer::below ? "_NET_WM_STATE_BELOW" : "_NET_WM_STATE_ABOVE"),
                                 internX11Atom(connection, "_NET_WM_STATE_STICKY"),
                                 internX11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internX11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window),
                        internX11Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 4, states);
    // For window managers that read the desktop number rather than the sticky state.
    const uint32_t everyDesktop = 0xFFFFFFFFu;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window),
                        internX11Atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    xcb_flush(connection);
}

void X11OwnWindows::keepProportions(quint64 window, QSize minimum, QSizeF aspect)
{
    xcb_connection_t* connection = applicationX11Connection();
    if (!connection)
        return;
    // WM_NORMAL_HINTS: flags, 4 obsolete fields, min, max, increments, min and
    // max aspect, base size, gravity. PMinSize (16) | PAspect (128).
    std::array<uint32_t, 18> hints{};
    hints[0] = 16 | 128;
    hints[5] = uint32_t(minimum.width());
    hints[6] = uint32_t(minimum.height());
    const auto whole = [](qreal side) { return uint32_t(std::lround(side * 100)); };
    hints[11] = whole(aspect.width());
    hints[12] = whole(aspect.height());
    hints[13] = whole(aspect.width());
    hints[14] = whole(aspect.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace Platform::Linux
