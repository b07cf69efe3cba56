#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QMutex>

#include <functional>
#include <optional>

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

// A display of its own with one listen-only key tap on it.
struct KeyListening {
    VirtualDisplay display;
    XInputTapMaker maker{display.name(), false};
    Seen seen;
    std::unique_ptr<EventTap> tap = maker.makeTap(InputTapLocation::session, true, keyMask, seen.callback());

    KeyListening()
    {
        if (tap)
            tap->setEnabled(true);
    }
};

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
    KeyListening listening;
    ASSERT_FALSE(listening.display.name().isEmpty());
    ASSERT_NE(listening.tap, nullptr);
    const VirtualDisplay& display = listening.display;
    XInputTapMaker& maker = listening.maker;
    Seen& seen = listening.seen;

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

namespace {

// Presses a key through XTest as another program would, with Shift held
// around it when asked.
void typeAsAnotherProgram(const QByteArray& display, uint8_t xKeycode, bool shifted)
{
    constexpr uint8_t leftShift = 50;
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto fake = [&](uint8_t type, uint8_t key) {
        xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    };
    if (shifted)
        fake(XCB_KEY_PRESS, leftShift);
    fake(XCB_KEY_PRESS, xKeycode);
    fake(XCB_KEY_RELEASE, xKeycode);
    if (shifted)
        fake(XCB_KEY_RELEASE, leftShift);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// Puts one keysym on a key for every shift level, as a layout switch would.
void remapKey(const QByteArray& display, uint8_t xKeycode, uint32_t keysym)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_keysym_t keysyms[2] = {keysym, keysym};
    xcb_change_keyboard_mapping(connection, 1, xKeycode, 2, keysyms);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace

TEST(XInputTapMaker, KeyDownsCarryTheCharacterTheServersKeymapAndModifiersGive)
{
    KeyListening listening;
    ASSERT_FALSE(listening.display.name().isEmpty());
    ASSERT_NE(listening.tap, nullptr);
    const VirtualDisplay& display = listening.display;
    Seen& seen = listening.seen;

    constexpr uint8_t keyA = 38, keyReturn = 36, keyLeft = 113, keyQ = 24;
    constexpr uint32_t deadAcute = 0xfe51, keysymX = 'x';
    auto characterOfNextKeyDown = [&](auto press) -> std::optional<char32_t> {
        const size_t before = seen.snapshot().size();
        press();
        std::optional<char32_t> character;
        eventually([&] {
            const std::vector<SystemInputEvent> events = seen.snapshot();
            for (size_t i = before; i < events.size(); ++i)
                if (events[i].type == Type::keyDown && events[i].keyCode != 0x38) {
                    character = events[i].character;
                    return true;
                }
            return false;
        });
        return character;
    };
    const struct {
        const char* what;
        std::function<void()> press;
        char32_t expected;
    } cases[] = {
        {"a plain letter", [&] { typeAsAnotherProgram(display.name(), keyA, false); }, U'a'},
        {"a letter with Shift", [&] { typeAsAnotherProgram(display.name(), keyA, true); }, U'A'},
        {"Return, a control character", [&] { typeAsAnotherProgram(display.name(), keyReturn, false); }, U'\r'},
        {"an arrow, which types nothing", [&] { typeAsAnotherProgram(display.name(), keyLeft, false); }, 0},
        {"a key remapped to a dead key",
         [&] {
             remapKey(display.name(), keyQ, deadAcute);
             typeAsAnotherProgram(display.name(), keyQ, false);
         },
         0},
        {"the same key remapped to x",
         [&] {
             remapKey(display.name(), keyQ, keysymX);
             typeAsAnotherProgram(display.name(), keyQ, false);
         },
         U'x'},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(characterOfNextKeyDown(testCase.press), std::optional<char32_t>(testCase.expected)) << testCase.what;
}

TEST(XInputTapMaker, MediaKeysArePressedAndReleasedOnTheServersMediaKeys)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    XInputTapMaker maker(display.name(), false);
    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    auto held = [&](uint8_t xKeycode) {
        xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
        const bool down = keymap && (keymap->keys[xKeycode / 8] & (1 << (xKeycode % 8)));
        free(keymap);
        return down;
    };
    // Play/pause, next and previous song, as the kernel numbers them plus X's 8.
    const struct {
        int64_t auxiliaryKey;
        uint8_t xKeycode;
    } keys[] = {{16, 172}, {19, 171}, {20, 173}};
    for (const auto& key : keys) {
        SystemInputEvent press;
        press.type = Type::systemDefined;
        press.keyCode = key.auxiliaryKey;
        press.flags = 0xA00;
        maker.post(press);
        EXPECT_TRUE(eventually([&] { return held(key.xKeycode); }, 2000)) << key.auxiliaryKey;
        SystemInputEvent release = press;
        release.flags = 0xB00;
        maker.post(release);
        EXPECT_TRUE(eventually([&] { return !held(key.xKeycode); })) << key.auxiliaryKey;
    }
    xcb_disconnect(connection);
}
