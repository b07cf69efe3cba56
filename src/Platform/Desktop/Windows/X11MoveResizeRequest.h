#pragma once

#include <QRect>

#include <cstdint>

namespace Platform::Linux {

class X11DisplayConnection;

// Asks the EWMH window manager to put `window`'s frame (decorations
// included) at `frame`, after taking it out of maximised and full-screen
// states. False when the window manager says the window can be neither
// moved nor resized, or nothing could be sent; the move itself is
// asynchronous.
bool requestMoveResize(X11DisplayConnection& display, uint32_t window, const QRect& frame);

} // namespace Platform::Linux
