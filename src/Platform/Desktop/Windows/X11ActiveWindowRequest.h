#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace Platform {

// Asks the window manager of an X11 display, with an EWMH _NET_ACTIVE_WINDOW
// message sent as a pager acting for the person (which window managers
// obey), to bring `window` forward and focus it. `eventTime` is the time of
// the input that asked for it; 0 stands for the server's current time. False
// when the message could not be sent.
bool requestActiveWindow(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t eventTime);
// The same with the message's atom already known (`activeWindowAtom`), which
// spares a round trip to the server.
bool requestActiveWindow(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t eventTime,
                         uint32_t activeAtom);
// The _NET_ACTIVE_WINDOW atom of the connection's server, or none (0).
uint32_t activeWindowAtom(xcb_connection_t* connection);

} // namespace Platform
