#include "Platform/Desktop/X11WindowClass.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

namespace Platform::Linux {

xcb_get_property_cookie_t X11WindowClass::request(xcb_connection_t* connection, uint32_t window)
{
    return xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
}

X11WindowClass X11WindowClass::reply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    XcbReply<xcb_get_property_reply_t> answer(xcb_get_property_reply(connection, cookie, nullptr));
    if (!answer || answer->format != 8)
        return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(answer.get())),
                           xcb_get_property_value_length(answer.get()));
    const QList<QByteArray> parts = bytes.split('\0');
    return {QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
}

} // namespace Platform::Linux
