#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Input/Pointer/X11PointerReader.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

using Platform::HotKeyModifiers;
using Platform::Linux::X11PointerReader;

TEST(X11PointerReader, ReadsWhereThePointerIsAndWhichModifiersAreDown)
{
    VirtualDisplay display;
    XTestKeyboard keyboard(display.name());
    xcb_connection_t* mover = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mover)).data->root;
    xcb_warp_pointer(mover, XCB_NONE, root, 0, 0, 0, 0, 300, 200);
    free(xcb_get_input_focus_reply(mover, xcb_get_input_focus(mover), nullptr));

    X11PointerReader reader(display.name());
    std::optional<X11PointerReader::Reading> reading = reader.read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->position, QPointF(300, 200));
    EXPECT_EQ(reading->carbonModifiers, 0u);

    keyboard.hold(XK_Super_L);
    keyboard.hold(XK_Shift_L);
    keyboard.hold(XK_Caps_Lock);
    reading = reader.read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->carbonModifiers, HotKeyModifiers::cmdKey | HotKeyModifiers::shiftKey) << "Caps Lock is no modifier here";
    keyboard.letGo(XK_Caps_Lock);
    keyboard.letGo(XK_Shift_L);
    keyboard.letGo(XK_Super_L);
    xcb_disconnect(mover);

    EXPECT_FALSE(X11PointerReader(":999").read()) << "no server, no reading";
}
