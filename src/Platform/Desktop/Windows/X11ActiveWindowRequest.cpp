#include "Platform/Desktop/Windows/X11ActiveWindowRequest.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Platform {

uint32_t activeWindowAtom(xcb_connection_t* connection)
{
    static const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool requestActiveWindow(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t eventTime)
{
    if (!connection || xcb_connection_has_error(connection) || window == XCB_WINDOW_NONE)
        return false;
    return requestActiveWindow(connection, root, window, eventTime, activeWindowAtom(connection));
}

bool requestActiveWindow(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t eventTime,
                         uint32_t active)
{
    if (!connection || xcb_connection_has_error(connection) || window == XCB_WINDOW_NONE)
        return false;
    if (active == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = active;
    message.data.data32[0] = 2;
    message.data.data32[1] = eventTime;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

} // namespace Platform
