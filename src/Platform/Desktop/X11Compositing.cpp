#include "Platform/Desktop/X11Compositing.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Platform {

bool compositingManagerRuns(xcb_connection_t* connection, int screenNumber)
{
    if (!connection || xcb_connection_has_error(connection) || screenNumber < 0)
        return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
    // Only asked for, not made: without the atom nobody can own the selection.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.data()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace Platform
