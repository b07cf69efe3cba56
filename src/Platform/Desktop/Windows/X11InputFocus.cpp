#include "Platform/Desktop/Windows/X11InputFocus.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace Platform {

bool hasInputFocus(xcb_connection_t* connection, uint32_t window)
{
    if (!connection)
        return false;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool held = focus && focus->focus == window;
    std::free(focus);
    return held;
}

} // namespace Platform
