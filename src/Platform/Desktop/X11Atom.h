#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace Platform {

// The atom of `name` on the connection's server, made when it is new; none
// (0) when the server does not answer. One round trip.
uint32_t internX11Atom(xcb_connection_t* connection, const char* name);

} // namespace Platform
