#include "Platform/Desktop/Windows/X11MoveResizeRequest.h"

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <QByteArrayView>
#include <QList>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>

namespace Platform::Linux {

namespace {

// EWMH: the sender is a pager or a tool acting for the person.
constexpr uint32_t moveAskedByPager = 2;
constexpr uint32_t staticGravity = 10;
constexpr uint32_t allGeometryGiven = 0xf00;
constexpr uint32_t removeState = 0;
constexpr uint32_t allowedActionsLimit = 64;

xcb_get_property_cookie_t askWords(X11DisplayConnection& display, uint32_t window, const char* property,
                                   uint32_t type, uint32_t length)
{
    return xcb_get_property(display.connection(), 0, window, display.atom(property), type, 0, length);
}

QList<uint32_t> propertyWords(X11DisplayConnection& display, xcb_get_property_cookie_t asked)
{
    const XcbReply<xcb_get_property_reply_t> reply = display.reply<xcb_get_property_reply_t>(asked.sequence);
    if (!reply)
        return {};
    return X11WindowProperties::words(
        reply->format, QByteArrayView(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                      std::max(0, xcb_get_property_value_length(reply.get()))));
}

// A window manager that lists the allowed actions and grants neither
// moving nor resizing refuses the move; one that lists none is trusted.
bool refusesMoving(X11DisplayConnection& display, const QList<uint32_t>& allowed)
{
    if (allowed.isEmpty())
        return false;
    return !allowed.contains(display.atom("_NET_WM_ACTION_MOVE"))
        && !allowed.contains(display.atom("_NET_WM_ACTION_RESIZE"));
}

void sendToRoot(X11DisplayConnection& display, uint32_t window, uint32_t type, const std::array<uint32_t, 5>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(display.connection(), 0, display.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

} // namespace

bool requestMoveResize(X11DisplayConnection& display, uint32_t window, const QRect& frame)
{
    if (!display.ensureConnected())
        return false;
    const uint32_t moveResize = display.atom("_NET_MOVERESIZE_WINDOW");
    const uint32_t state = display.atom("_NET_WM_STATE");
    if (moveResize == XCB_ATOM_NONE || state == XCB_ATOM_NONE)
        return false;
    // Both questions go out before the first answer is awaited.
    const xcb_get_property_cookie_t allowedAsked
        = askWords(display, window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM, allowedActionsLimit);
    const xcb_get_property_cookie_t extentsAsked
        = askWords(display, window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
    const QList<uint32_t> allowed = propertyWords(display, allowedAsked);
    QList<uint32_t> extents = propertyWords(display, extentsAsked);
    if (refusesMoving(display, allowed))
        return false;
    sendToRoot(display, window, state,
               {removeState, display.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                display.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), moveAskedByPager, 0});
    sendToRoot(display, window, state,
               {removeState, display.atom("_NET_WM_STATE_FULLSCREEN"), 0, moveAskedByPager, 0});
    // The request places the client area, so the decorations come off.
    if (extents.size() != 4 || std::ranges::any_of(extents, [](uint32_t e) { return e > X11WindowProperties::extentLimit; }))
        extents = {0, 0, 0, 0};
    const int left = int(extents.at(0));
    const int right = int(extents.at(1));
    const int top = int(extents.at(2));
    const int bottom = int(extents.at(3));
    const uint32_t width = uint32_t(std::max(1, frame.width() - left - right));
    const uint32_t height = uint32_t(std::max(1, frame.height() - top - bottom));
    sendToRoot(display, window, moveResize,
               {staticGravity | allGeometryGiven | (moveAskedByPager << 12), uint32_t(frame.x() + left),
                uint32_t(frame.y() + top), width, height});
    xcb_flush(display.connection());
    return true;
}

} // namespace Platform::Linux
