#include "Platform/Desktop/Windows/X11CloseRequest.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

// EWMH's source indication for a pager or another tool acting for the person.
constexpr uint32_t closeAskedByPager = 2;
constexpr uint32_t protocolsLimit = 32;

bool takesDeleteWindow(const X11DisplayConnection& display, xcb_get_property_cookie_t cookie, uint32_t deleteAtom)
{
    const XcbReply<xcb_get_property_reply_t> reply = display.reply<xcb_get_property_reply_t>(cookie.sequence);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == deleteAtom)
            return true;
    return false;
}

} // namespace

QList<uint32_t> requestPoliteClose(X11DisplayConnection& display, const QList<uint32_t>& windows)
{
    if (!display.ensureConnected())
        return {};
    xcb_connection_t* connection = display.connection();
    const uint32_t closeAtom = display.atom("_NET_CLOSE_WINDOW");
    const uint32_t protocolsAtom = display.atom("WM_PROTOCOLS");
    const uint32_t deleteAtom = display.atom("WM_DELETE_WINDOW");
    if (closeAtom == XCB_ATOM_NONE || protocolsAtom == XCB_ATOM_NONE || deleteAtom == XCB_ATOM_NONE)
        return {};
    QList<xcb_get_property_cookie_t> cookies;
    for (uint32_t window : windows)
        cookies.append(xcb_get_property(connection, 0, window, protocolsAtom, XCB_ATOM_ATOM, 0, protocolsLimit));
    QList<uint32_t> asked;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (!takesDeleteWindow(display, cookies.at(i), deleteAtom))
            continue;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = windows.at(i);
        message.type = closeAtom;
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = closeAskedByPager;
        xcb_send_event(connection, 0, display.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        asked.append(windows.at(i));
    }
    xcb_flush(connection);
    return asked;
}

} // namespace Platform::Linux
