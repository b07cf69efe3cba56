#pragma once

#include "Platform/Input/HotKeys/HotKeyBackend.h"
#include "Platform/Input/Keyboard/X11KeyTable.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QList>
#include <QSocketNotifier>
#include <QTimer>

#include <map>
#include <optional>

namespace Platform::Linux {

// Passive key grabs on the root window over one open X connection, which it
// owns. Presses are read when the connection's socket becomes readable.
// A hot key press freezes the keyboard (a synchronous grab) and then holds it
// with an active grab, so that keys typed right after it are kept in order
// here instead of reaching the window in front before ours has focus.
class X11KeyGrabber {
public:
    X11KeyGrabber(xcb_connection_t* connection, int screenNumber);
    ~X11KeyGrabber();
    X11KeyGrabber(const X11KeyGrabber&) = delete;
    X11KeyGrabber& operator=(const X11KeyGrabber&) = delete;

    void setPressHandler(HotKeyBackend::PressHandler handler) { m_handler = std::move(handler); }
    int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers);
    void release(uint32_t id);
    void keepHeldKeys();
    void handHeldKeysTo(xcb_window_t window);

private:
    struct Grab {
        QList<xcb_keycode_t> keycodes;
        uint16_t modifiers = 0;
    };
    struct Request {
        xcb_void_cookie_t cookie;
        xcb_keycode_t keycode;
        uint16_t modifiers;
    };

    int grabInEveryLockState(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers);
    void ungrab(const Grab& grab);
    bool isHeld(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers) const;
    QList<xcb_keycode_t> keycodesOf(uint32_t keysym) const;
    void readModifierMasks();
    void readEvents();
    void handle(const xcb_generic_event_t* event);
    void pressed(const xcb_key_press_event_t& key);
    // The id of the hot key this press is, if any.
    std::optional<uint32_t> grabPressed(const xcb_key_press_event_t& key) const;
    bool holdKeyboard(xcb_timestamp_t time, uint8_t keyboardMode);
    void letKeyboardRun();
    void letUnkeptKeysGo();
    void handHeldKeysToFocus();

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    xcb_window_t m_root;
    X11KeyTable::ModifierMasks m_masks;
    QSocketNotifier m_notifier;
    HotKeyBackend::PressHandler m_handler;
    std::map<uint32_t, Grab> m_grabs;
    struct {
        xcb_keycode_t keycode = 0;
        xcb_timestamp_t time = 0;
    } m_lastRelease;
    bool m_holding = false;
    bool m_kept = false;
    QList<xcb_key_press_event_t> m_heldKeys;
    // Keys are never held longer than this when focus does not come.
    QTimer m_keepLimit;
};

} // namespace Platform::Linux
