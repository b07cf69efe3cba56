#include "Platform/Input/Keyboard/X11KeyboardLayout.h"

#include "Support/VirtualDisplay.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>

using Platform::Linux::X11KeyboardLayout;

TEST(X11KeyboardLayout, AKeysCharacterIsUnshiftedWhateverIsHeld)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    const X11KeyboardLayout layout(display.name());
    EXPECT_EQ(layout.character(12), U'q');
    EXPECT_EQ(layout.character(18), U'1');
    EXPECT_EQ(layout.character(49), U' ');
    EXPECT_EQ(layout.character(-1), std::nullopt);

    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    constexpr uint8_t shiftKey = 50;
    xcb_test_fake_input(connection, XCB_KEY_PRESS, shiftKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    EXPECT_EQ(layout.character(12), U'q') << "Shift held";
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, shiftKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    xcb_disconnect(connection);
}

TEST(X11KeyboardLayout, WithoutADisplayNoKeyTypesAnything)
{
    EXPECT_EQ(X11KeyboardLayout(QByteArray()).character(12), std::nullopt);
}
