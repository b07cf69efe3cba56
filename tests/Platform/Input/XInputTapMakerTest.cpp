#include "Platform/Input/XInputTapMaker.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QMutex>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

using namespace Platform;
using Platform::Linux::XInputTapMaker;
namespace Type = SystemEventType;

namespace {

constexpr int64_t marker = 0x54535259;
constexpr uint64_t keyMask = (uint64_t(1) << Type::keyDown) | (uint64_t(1) << Type::keyUp)
    | (uint64_t(1) << Type::flagsChanged);

// What a tap's callback saw, read from the test thread.
struct Seen {
    QMutex mutex;
    std::vector<SystemInputEvent> events;

    EventTapCallback callback()
    {
        return [this](SystemInputEvent& event) {
            QMutexLocker lock(&mutex);
            events.push_back(event);
            return true;
        };
    }
    std::vector<SystemInputEvent> snapshot()
    {
        QMutexLocker lock(&mutex);
        return events;
    }
};

// Presses and releases a key through XTest as another program would.
void pressAsAnotherProgram(const QByteArray& display, uint8_t xKeycode)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_KEY_PRESS, xKeycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, xKeycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    // A round trip makes sure the server took the input before we go.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace

TEST(XInputTapMaker, RefusesWithoutAnX11DisplayAndRefusesTapsThatChangeInput)
{
    Seen seen;
    EXPECT_EQ(XInputTapMaker("", false).makeTap(InputTapLocation::session, true, keyMask, seen.callback()), nullptr);
    EXPECT_EQ(XInputTapMaker(":1", true).makeTap(InputTapLocation::session, true, keyMask, seen.callback()), nullptr)
        << "a Wayland session gives no tap";
    EXPECT_EQ(XInputTapMaker(":98765", false).makeTap(InputTapLocation::session, true, keyMask, seen.callback()),
              nullptr)
        << "an unreachable display gives no tap";

    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    XInputTapMaker maker(display.name(), false);
    EXPECT_EQ(maker.makeTap(InputTapLocation::session, false, keyMask, seen.callback()), nullptr)
        << "the X server cannot change or swallow input";
}

TEST(XInputTapMaker, ListensToKeysAndKnowsItsOwnPostsByTheirMarker)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    XInputTapMaker maker(display.name(), false);
    Seen seen;
    std::unique_ptr<EventTap> tap = maker.makeTap(InputTapLocation::session, true, keyMask, seen.callback());
    ASSERT_NE(tap, nullptr);
    tap->setEnabled(true);

    const int64_t letterA = 0x00, command = 0x37;
    SystemInputEvent down;
    down.type = Type::keyDown;
    down.keyCode = letterA;
    down.flags = ModifierFlags::command;
    down.sourceUserData = marker;
    SystemInputEvent up = down;
    up.type = Type::keyUp;
    maker.post(down);
    maker.post(up);
    ASSERT_TRUE(eventually([&] { return seen.snapshot().size() >= 4; }));

    std::vector<SystemInputEvent> events = seen.snapshot();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::flagsChanged);
    EXPECT_EQ(events[0].keyCode, command);
    EXPECT_EQ(events[1].type, Type::keyDown);
    EXPECT_EQ(events[1].keyCode, letterA);
    EXPECT_EQ(events[2].type, Type::keyUp);
    EXPECT_EQ(events[3].type, Type::flagsChanged);
    for (const SystemInputEvent& event : events)
        EXPECT_EQ(event.sourceUserData, marker) << "our own posts come back marked";

    const uint8_t xKeycodeOfB = 48 + 8;
    pressAsAnotherProgram(display.name(), xKeycodeOfB);
    ASSERT_TRUE(eventually([&] { return seen.snapshot().size() >= 6; }));
    events = seen.snapshot();
    EXPECT_EQ(events[4].type, Type::keyDown);
    EXPECT_EQ(events[4].keyCode, 0x0B);
    EXPECT_EQ(events[4].sourceUserData, 0) << "another program's input is not ours";
}
