#pragma once

#include <QByteArray>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <initializer_list>

// Another program on a test's display: grabs keys and types through XTest.
class XTestKeyboard {
public:
    explicit XTestKeyboard(const QByteArray& display);
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    xcb_keycode_t keycode(xcb_keysym_t keysym);

    // The X error code of grabbing the key, or 0 when granted.
    int grab(xcb_keysym_t keysym, uint16_t modifiers);

    // Presses the keys in order and lets go of them in reverse.
    void type(std::initializer_list<xcb_keysym_t> keysyms);
    // Holds a key down until `letGo`.
    void hold(xcb_keysym_t keysym);
    void letGo(xcb_keysym_t keysym);
    // Presses and lets go of each key in turn, as typing does.
    void typeEach(std::initializer_list<xcb_keysym_t> keysyms);
    // The title of the window the keys go to.
    QByteArray focusedTitle();

private:
    void fake(uint8_t type, xcb_keysym_t keysym);
    void sync();

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    xcb_window_t m_root;
};
