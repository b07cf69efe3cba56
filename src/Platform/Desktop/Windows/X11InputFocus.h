#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace Platform {

// Whether the X server's keyboard focus is on `window` now. False without a
// connection. One round trip to the server.
bool hasInputFocus(xcb_connection_t* connection, uint32_t window);

} // namespace Platform
