#pragma once

#include "Platform/Desktop/X11PropertyValue.h"

#include <QString>

#include <xcb/xproto.h>

namespace Platform::Linux {

// A window's WM_CLASS: its instance and class names, empty when unset.
struct X11WindowClass {
    QString instance;
    QString windowClass;

    // Asked for first, so many windows' answers come back in one round trip.
    static xcb_get_property_cookie_t request(xcb_connection_t* connection, uint32_t window);
    static X11WindowClass reply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);
    // Two NUL-ended Latin-1 or UTF-8 strings; empty in another format.
    static X11WindowClass decoded(const X11PropertyValue& value);
    static X11WindowClass of(xcb_connection_t* connection, uint32_t window)
    {
        return reply(connection, request(connection, window));
    }
};

} // namespace Platform::Linux
