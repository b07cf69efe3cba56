#include "Platform/Input/HotKeys/X11MediaKeyGrabs.h"
#include "Support/VirtualDisplay.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

using Platform::Linux::X11MediaKeyGrabs;

// A media-key handler holds the keys as global grabs on the root window; a
// key nobody holds stays free for it after the question.
TEST(X11MediaKeyGrabs, AKeyIsHeldWhileAnotherProgramGrabsIt)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    constexpr int64_t play = 16, next = 19;
    X11MediaKeyGrabs grabs(display.name());
    EXPECT_EQ(grabs.isHeld(play), false);
    EXPECT_EQ(grabs.isHeld(play), false) << "asking let go of it again";

    xcb_connection_t* handler = xcb_connect(display.name().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(handler));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(handler)).data->root;
    constexpr xcb_keycode_t playKey = 172; // XF86AudioPlay
    std::free(xcb_request_check(handler, xcb_grab_key_checked(handler, 0, root, XCB_MOD_MASK_ANY, playKey,
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    EXPECT_EQ(grabs.isHeld(play), true);
    EXPECT_EQ(grabs.isHeld(next), false);
    xcb_disconnect(handler);

    EXPECT_EQ(grabs.isHeld(99), std::nullopt) << "no media key";
    EXPECT_EQ(X11MediaKeyGrabs(QByteArray()).isHeld(play), std::nullopt) << "no display";
}
