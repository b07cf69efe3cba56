#pragma once

struct xcb_connection_t;

namespace Platform {

// Whether a compositing manager runs on screen `screenNumber` of an X11
// display: one owns the screen's _NET_WM_CM_S<n> selection. Without one a
// window with an alpha channel shows nothing through it (what should show
// comes out black) and the server draws it through an offscreen copy. False
// without a connection. Two round trips to the server.
bool compositingManagerRuns(xcb_connection_t* connection, int screenNumber = 0);

} // namespace Platform
