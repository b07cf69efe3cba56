#pragma once

#include <QRegion>

#include <cstdint>

struct xcb_connection_t;

namespace Platform {

// Cuts an X11 window to `shape`, in the window's own pixels: what it draws
// and the clicks it takes. An empty shape makes the window whole again.
// False without a connection or a window.
bool setWindowShape(xcb_connection_t* connection, uint32_t window, const QRegion& shape);

} // namespace Platform
