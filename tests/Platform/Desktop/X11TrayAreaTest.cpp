#include "Platform/Desktop/X11TrayArea.h"

#include "Support/QtPrinters.h"
#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

xcb_window_t trayTestWindow(xcb_connection_t* connection, xcb_window_t parent, const QRect& place, bool mapped = true)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, int16_t(place.x()), int16_t(place.y()),
                      uint16_t(place.width()), uint16_t(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    if (mapped)
        xcb_map_window(connection, window);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return window;
}

void ownTray(xcb_connection_t* connection, xcb_window_t owner)
{
    xcb_set_selection_owner(connection, owner, internedAtom(connection, "_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A desktop panel's tray owns the selection with a window off screen and
// shows its icons in a window of its own inside the panel; a tray of its own
// shows them in the owner's window.
TEST(X11TrayArea, FindsWhereTheTrayShowsItsIcons)
{
    VirtualDisplay display({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")});
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    xcb_connection_t* asking = xcb_connect(display.name().constData(), nullptr);
    EXPECT_EQ(Platform::Linux::x11TrayArea(asking, 0), std::nullopt) << "no tray";
    EXPECT_EQ(Platform::Linux::x11TrayArea(nullptr, 0), std::nullopt);

    xcb_connection_t* desktopPanel = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(desktopPanel)).data->root;
    const xcb_window_t bar = trayTestWindow(desktopPanel, root, QRect(0, 0, 1366, 27));
    xcb_connection_t* trayPlugin = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t hiddenOwner = trayTestWindow(trayPlugin, root, QRect(-100, -100, 10, 10));
    trayTestWindow(trayPlugin, root, QRect(300, 300, 200, 200), false); // made, never shown
    trayTestWindow(trayPlugin, bar, QRect(1201, 0, 27, 26));
    ownTray(trayPlugin, hiddenOwner);
    EXPECT_EQ(Platform::Linux::x11TrayArea(asking, 0), QRect(1201, 0, 27, 26));
    EXPECT_EQ(Platform::Linux::x11TrayArea(asking, 1), std::nullopt) << "no second screen";

    xcb_connection_t* ownTrayClient = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t visibleOwner = trayTestWindow(ownTrayClient, root, QRect(1266, 744, 100, 24));
    ownTray(ownTrayClient, visibleOwner);
    EXPECT_EQ(Platform::Linux::x11TrayArea(asking, 0), QRect(1266, 744, 100, 24));

    xcb_disconnect(ownTrayClient);
    xcb_disconnect(trayPlugin);
    xcb_disconnect(desktopPanel);
    xcb_disconnect(asking);
}

} // namespace
