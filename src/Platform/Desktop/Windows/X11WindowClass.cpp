#include "Platform/Desktop/Windows/X11WindowClass.h"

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
    return decoded(X11PropertyValue::fetched(connection, cookie));
}

X11WindowClass X11WindowClass::decoded(const X11PropertyValue& value)
{
    if (value.format != 8)
        return {};
    const QList<QByteArray> parts = value.bytes.split('\0');
    return {QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
}

} // namespace Platform::Linux
