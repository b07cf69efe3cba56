#include "Platform/Desktop/Windows/X11PointerGrab.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform {

bool grabPointerFor(xcb_connection_t* connection, uint32_t window)
{
    if (!connection)
        return false;
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION
        | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
        xcb_grab_pointer_reply(connection,
                               xcb_grab_pointer(connection, 1, window, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

void letPointerGo(xcb_connection_t* connection)
{
    if (!connection)
        return;
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace Platform
