#include "XTestKeyboard.h"

#include "Support/FocusedWindow.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <iterator>

XTestKeyboard::XTestKeyboard(const QByteArray& display)
    : m_connection(xcb_connect(display.constData(), nullptr))
    , m_symbols(xcb_key_symbols_alloc(m_connection))
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
{
}

XTestKeyboard::~XTestKeyboard()
{
    xcb_key_symbols_free(m_symbols);
    xcb_disconnect(m_connection);
}

xcb_keycode_t XTestKeyboard::keycode(xcb_keysym_t keysym)
{
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(m_symbols, keysym);
    const xcb_keycode_t keycode = found ? found[0] : 0;
    std::free(found);
    return keycode;
}

int XTestKeyboard::grab(xcb_keysym_t keysym, uint16_t modifiers)
{
    const auto cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode(keysym), XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
    const int code = error ? error->error_code : 0;
    std::free(error);
    return code;
}

void XTestKeyboard::hold(xcb_keysym_t keysym)
{
    fake(XCB_KEY_PRESS, keysym);
    sync();
}

void XTestKeyboard::letGo(xcb_keysym_t keysym)
{
    fake(XCB_KEY_RELEASE, keysym);
    sync();
}

void XTestKeyboard::type(std::initializer_list<xcb_keysym_t> keysyms)
{
    for (xcb_keysym_t keysym : keysyms)
        fake(XCB_KEY_PRESS, keysym);
    for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
        fake(XCB_KEY_RELEASE, *it);
    sync();
}

void XTestKeyboard::typeEach(std::initializer_list<xcb_keysym_t> keysyms)
{
    for (xcb_keysym_t keysym : keysyms) {
        fake(XCB_KEY_PRESS, keysym);
        fake(XCB_KEY_RELEASE, keysym);
    }
    sync();
}

QByteArray XTestKeyboard::focusedTitle()
{
    return focusedWindowTitle(m_connection);
}

void XTestKeyboard::fake(uint8_t type, xcb_keysym_t keysym)
{
    xcb_test_fake_input(m_connection, type, keycode(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XTestKeyboard::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}
