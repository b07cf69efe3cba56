#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace Platform {

// An active grab of the pointer for a mapped window, as a menu holds while
// open: the window's own clicks reach it as before, and a click anywhere
// else on the display comes to it too rather than to what lies there, even
// where that takes no focus (a desktop panel's empty part). False without a
// connection, or where another client holds the pointer. One round trip.
bool grabPointerFor(xcb_connection_t* connection, uint32_t window);
void letPointerGo(xcb_connection_t* connection);

} // namespace Platform
