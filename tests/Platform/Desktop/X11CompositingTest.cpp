#include "Platform/Desktop/X11Compositing.h"

#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(X11Compositing, RunsOnlyWhileSomeoneOwnsTheScreensCompositingSelection)
{
    EXPECT_FALSE(Platform::compositingManagerRuns(nullptr));
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    xcb_connection_t* asker = xcb_connect(display.name().constData(), nullptr);
    EXPECT_FALSE(Platform::compositingManagerRuns(asker));

    // A stand-in compositing manager takes screen 0's selection.
    xcb_connection_t* manager = xcb_connect(display.name().constData(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(manager)).data;
    const xcb_window_t owner = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(manager, owner, internedAtom(manager, "_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    // Once the server has done it.
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    EXPECT_TRUE(Platform::compositingManagerRuns(asker));
    EXPECT_FALSE(Platform::compositingManagerRuns(asker, 1)) << "another screen's selection";

    // The server drops a closed connection's windows in its own time, so the stand-in
    // destroys its window itself and waits for that, as a manager that stops does.
    xcb_destroy_window(manager, owner);
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    xcb_disconnect(manager);
    EXPECT_FALSE(Platform::compositingManagerRuns(asker)) << "the selection goes with its owner";
    xcb_disconnect(asker);
}

} // namespace
