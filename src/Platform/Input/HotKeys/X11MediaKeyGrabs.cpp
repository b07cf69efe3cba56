#include "Platform/Input/HotKeys/X11MediaKeyGrabs.h"

#include "Platform/Input/Keyboard/KeyCodeTable.h"

#include <xcb/xcb.h>

namespace Platform::Linux {

X11MediaKeyGrabs::X11MediaKeyGrabs()
    : X11MediaKeyGrabs(qgetenv("DISPLAY"))
{
}

X11MediaKeyGrabs::X11MediaKeyGrabs(QByteArray displayName)
    : m_display(std::move(displayName))
{
}

std::optional<bool> X11MediaKeyGrabs::isHeld(int64_t auxiliaryKey)
{
    const std::optional<int> key = KeyCodeTable::mediaKey(auxiliaryKey);
    if (!key || !m_display.ensureConnected())
        return std::nullopt;
    xcb_connection_t* connection = m_display.connection();
    const auto keycode = xcb_keycode_t(*key + KeyCodeTable::xOffset);
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection, xcb_grab_key_checked(connection, 0, m_display.root(), 0, keycode, XCB_GRAB_MODE_ASYNC,
                                         XCB_GRAB_MODE_ASYNC)));
    if (!error) {
        xcb_ungrab_key(connection, keycode, m_display.root(), 0);
        xcb_flush(connection);
        return false;
    }
    if (error->error_code == XCB_ACCESS)
        return true;
    return std::nullopt;
}

} // namespace Platform::Linux
