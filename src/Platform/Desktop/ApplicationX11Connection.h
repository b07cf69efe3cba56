#pragma once

struct xcb_connection_t;

namespace Platform {

// Qt's own X11 connection, looked up once per application (finding the
// native interface compares names); none when Qt is not on X11. GUI thread.
xcb_connection_t* applicationX11Connection();

} // namespace Platform
