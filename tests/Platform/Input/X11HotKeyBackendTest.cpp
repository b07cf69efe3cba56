#include "Platform/Input/HotKeyModifiers.h"
#include "Platform/Input/X11HotKeyBackend.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>

using Platform::HotKeyBackend;
using Platform::HotKeyModifiers;
using Platform::Linux::X11HotKeyBackend;

namespace {

constexpr uint32_t keyK = 40;
constexpr uint16_t super = XCB_MOD_MASK_4, alt = XCB_MOD_MASK_1, numLock = XCB_MOD_MASK_2;

// Another program on the same display: grabs keys and types through XTest.
class OtherClient {
public:
    explicit OtherClient(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection))
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
    {
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    xcb_keycode_t keycode(xcb_keysym_t keysym)
    {
        xcb_keycode_t* found = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t keycode = found ? found[0] : 0;
        std::free(found);
        return keycode;
    }

    // The X error code of grabbing the key, or 0 when granted.
    int grab(xcb_keysym_t keysym, uint16_t modifiers)
    {
        const auto cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode(keysym),
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        const int code = error ? error->error_code : 0;
        std::free(error);
        return code;
    }

    // Presses the keys in order and lets go of them in reverse.
    void type(std::initializer_list<xcb_keysym_t> keysyms)
    {
        for (xcb_keysym_t keysym : keysyms)
            fake(XCB_KEY_PRESS, keysym);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            fake(XCB_KEY_RELEASE, *it);
        sync();
    }

private:
    void fake(uint8_t type, xcb_keysym_t keysym)
    {
        xcb_test_fake_input(m_connection, type, keycode(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    xcb_window_t m_root;
};

class X11HotKeyBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!display.isRunning())
            GTEST_SKIP() << "No X server could be started";
        backend = std::make_unique<X11HotKeyBackend>(display.name());
        other = std::make_unique<OtherClient>(display.name());
    }

    VirtualDisplay display;
    std::unique_ptr<X11HotKeyBackend> backend;
    std::unique_ptr<OtherClient> other;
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

TEST(X11HotKeyBackend, WithoutADisplayNothingIsGrabbed)
{
    X11HotKeyBackend backend(":987654");
    EXPECT_FALSE(backend.installPressHandler([](uint32_t) {}));
    EXPECT_EQ(backend.grab(1, keyK, HotKeyModifiers::cmdKey), HotKeyBackend::unavailable);
    backend.release(1);
}
