#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Support/Eventually.h"
#include "Support/RequireServer.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

using Platform::HotKeyBackend;
using Platform::HotKeyModifiers;
using Platform::Linux::X11HotKeyBackend;

namespace {

constexpr uint32_t keyK = 40;
constexpr uint16_t super = XCB_MOD_MASK_4, alt = XCB_MOD_MASK_1, numLock = XCB_MOD_MASK_2;

// A program in front, whose window has the keyboard, and our own window, which
// a hot key opens; both note the keys pressed in them.
class FrontAndOurs {
public:
    explicit FrontAndOurs(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
        , front(makeWindow())
        , ours(makeWindow())
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, front, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~FrontAndOurs() { xcb_disconnect(m_connection); }

    // The keycodes pressed in `window` so far, in order.
    QList<xcb_keycode_t> pressesIn(xcb_window_t window)
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
                m_presses[key->event].append(key->detail);
            }
            std::free(event);
        }
        return m_presses.value(window);
    }

private:
    xcb_window_t makeWindow()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_map_window(m_connection, window);
        return window;
    }

    xcb_connection_t* m_connection;
    QMap<xcb_window_t, QList<xcb_keycode_t>> m_presses;

public:
    const xcb_window_t front;
    const xcb_window_t ours;
};

class X11HotKeyBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(display);
        backend = std::make_unique<X11HotKeyBackend>(display.name());
        other = std::make_unique<XTestKeyboard>(display.name());
    }

    VirtualDisplay display;
    std::unique_ptr<X11HotKeyBackend> backend;
    std::unique_ptr<XTestKeyboard> other;
};

} // namespace

TEST_F(X11HotKeyBackendTest, GrabsTheKeyInEveryLockStateUntilReleased)
{
    ASSERT_EQ(backend->grab(1, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::granted);
    for (int locks : {0, int(XCB_MOD_MASK_LOCK), int(numLock), numLock | XCB_MOD_MASK_LOCK})
        EXPECT_EQ(other->grab(XK_k, uint16_t(super | locks)), XCB_ACCESS) << locks;
    EXPECT_EQ(other->grab(XK_k, alt), 0); // Option-K is another combination

    // The server takes the release in its own time relative to other clients.
    backend->release(1);
    EXPECT_TRUE(eventually([&] { return other->grab(XK_k, super) == 0; }));
}

TEST_F(X11HotKeyBackendTest, RefusesWhatIsHeldAndLeavesNothingHalfGrabbed)
{
    const uint16_t controlAlt = XCB_MOD_MASK_CONTROL | alt;
    ASSERT_EQ(other->grab(XK_k, controlAlt), 0);
    EXPECT_EQ(backend->grab(1, keyK, HotKeyModifiers::controlKey | HotKeyModifiers::optionKey), XCB_ACCESS);
    // The lock states it did get were given back.
    EXPECT_TRUE(eventually([&] { return other->grab(XK_k, controlAlt | XCB_MOD_MASK_LOCK) == 0; }));

    ASSERT_EQ(backend->grab(2, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::granted);
    EXPECT_EQ(backend->grab(3, keyK, HotKeyModifiers::cmdKey), XCB_ACCESS);
    EXPECT_EQ(backend->grab(4, 52, HotKeyModifiers::cmdKey), HotKeyBackend::unknownKey);
}

TEST_F(X11HotKeyBackendTest, DeliversAPressWhateverTheLockState)
{
    QList<uint32_t> pressed;
    ASSERT_TRUE(backend->installPressHandler([&](uint32_t id) { pressed.append(id); }));
    ASSERT_EQ(backend->grab(7, keyK, HotKeyModifiers::cmdKey | HotKeyModifiers::shiftKey), HotKeyBackend::granted);
    ASSERT_EQ(backend->grab(8, 49, HotKeyModifiers::optionKey), HotKeyBackend::granted);

    other->type({XK_Super_L, XK_Shift_L, XK_k});
    ASSERT_TRUE(eventually([&] { return pressed.size() == 1; }));
    other->type({XK_Caps_Lock});
    other->type({XK_Alt_L, XK_space});
    ASSERT_TRUE(eventually([&] { return pressed.size() == 2; }));
    other->type({XK_Super_L, XK_k}); // without Shift: not this hot key
    other->type({XK_Super_L, XK_Shift_L, XK_k});
    ASSERT_TRUE(eventually([&] { return pressed.size() == 3; }));
    EXPECT_EQ(pressed, (QList<uint32_t>{7, 8, 7}));
}

TEST_F(X11HotKeyBackendTest, AHotKeyPressedWhileKeysAreHeldStillCounts)
{
    FrontAndOurs windows(display.name());
    QList<uint32_t> pressed;
    ASSERT_TRUE(backend->installPressHandler([&](uint32_t id) { pressed.append(id); }));
    ASSERT_EQ(backend->grab(7, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::granted);
    ASSERT_EQ(backend->grab(8, 49, HotKeyModifiers::optionKey), HotKeyBackend::granted);

    // Both reach the server before the first is read: the second comes while
    // the first one's keys are held.
    other->type({XK_Super_L, XK_k});
    other->type({XK_Alt_L, XK_space});
    other->typeEach({XK_a});
    EXPECT_TRUE(eventually([&] { return pressed.size() == 2; })) << pressed.size();
    EXPECT_EQ(pressed, (QList<uint32_t>{7, 8}));
    // The plain key still goes on to the window in front.
    EXPECT_TRUE(eventually([&] { return windows.pressesIn(windows.front).contains(other->keycode(XK_a)); }));
}

TEST_F(X11HotKeyBackendTest, KeysTypedRightAfterTheHotKeyWaitForTheWindowItOpens)
{
    FrontAndOurs windows(display.name());
    bool opened = false;
    ASSERT_TRUE(backend->installPressHandler([&](uint32_t) {
        backend->keepHeldKeys();
        opened = true;
    }));
    ASSERT_EQ(backend->grab(1, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::granted);

    // No delay: every key is in the server before the press is even read.
    other->type({XK_Super_L, XK_k});
    const std::initializer_list<xcb_keysym_t> calculator{XK_c, XK_a, XK_l, XK_c, XK_u, XK_l, XK_a, XK_t, XK_o, XK_r};
    other->typeEach(calculator);
    ASSERT_TRUE(eventually([&] { return opened; }));
    // A later turn of the event loop lets go of keys nobody kept; these were kept.
    QCoreApplication::processEvents();
    const QList<xcb_keycode_t> beforeTheHotKey{other->keycode(XK_Super_L)};
    EXPECT_EQ(windows.pressesIn(windows.front), beforeTheHotKey);

    backend->handHeldKeysTo(windows.ours);
    QList<xcb_keycode_t> typed;
    for (xcb_keysym_t keysym : calculator)
        typed.append(other->keycode(keysym));
    EXPECT_TRUE(eventually([&] { return windows.pressesIn(windows.ours) == typed; }))
        << windows.pressesIn(windows.ours).size();

    // The keyboard is free again: the next key goes where the focus is.
    other->typeEach({XK_x});
    EXPECT_TRUE(eventually([&] { return windows.pressesIn(windows.front).size() == 2; }));
}

TEST_F(X11HotKeyBackendTest, KeysNobodyKeepsGoOnToTheWindowInFront)
{
    FrontAndOurs windows(display.name());
    int presses = 0;
    ASSERT_TRUE(backend->installPressHandler([&](uint32_t) { ++presses; }));
    ASSERT_EQ(backend->grab(1, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::granted);

    other->type({XK_Super_L, XK_k});
    other->typeEach({XK_a, XK_b});
    const QList<xcb_keycode_t> expected{other->keycode(XK_Super_L), other->keycode(XK_a), other->keycode(XK_b)};
    EXPECT_TRUE(eventually([&] { return windows.pressesIn(windows.front) == expected; }));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(windows.pressesIn(windows.ours).isEmpty());
}

TEST(X11HotKeyBackend, WithoutADisplayNothingIsGrabbed)
{
    X11HotKeyBackend backend(":987654");
    EXPECT_FALSE(backend.installPressHandler([](uint32_t) {}));
    EXPECT_EQ(backend.grab(1, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::unavailable);
    backend.release(1);
}
