#pragma once

#include <QPoint>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <initializer_list>
#include <iterator>

// A second connection to the session's X server that presses keys and
// clicks as the person would, through XTest.
class XTestConnection {
public:
    XTestConnection()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        auto* reply = xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr);
        m_available = reply != nullptr;
        std::free(reply);
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    ~XTestConnection()
    {
        if (m_symbols)
            xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    XTestConnection(const XTestConnection&) = delete;
    XTestConnection& operator=(const XTestConnection&) = delete;

    bool isAvailable() const { return m_available; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // The first key that types `keysym`; 0 when none does.
    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        xcb_keycode_t* codes = m_symbols ? xcb_key_symbols_get_keycode(m_symbols, keysym) : nullptr;
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }

    // Presses the keys in order and lets go of them in reverse.
    void pressChord(std::initializer_list<xcb_keysym_t> keysyms)
    {
        for (xcb_keysym_t keysym : keysyms)
            fakeKey(XCB_KEY_PRESS, keysym);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            fakeKey(XCB_KEY_RELEASE, *it);
        xcb_flush(m_connection);
    }

    // A primary click at a point of the screen.
    void click(QPoint at)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()),
                            int16_t(at.y()), 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_connection);
    }

private:
    void fakeKey(uint8_t type, xcb_keysym_t keysym)
    {
        xcb_test_fake_input(m_connection, type, keycode(keysym), XCB_CURRENT_TIME, m_root, 0, 0, 0);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
    bool m_available = false;
};
