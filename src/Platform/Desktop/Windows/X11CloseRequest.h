#pragma once

#include <QList>

#include <cstdint>

namespace Platform::Linux {

class X11DisplayConnection;

// Asks the window manager to close windows as their close buttons would
// (_NET_CLOSE_WINDOW), but only those whose clients take WM_DELETE_WINDOW:
// a window manager may kill a client that does not, losing its work. The
// windows' protocols are asked for together. Gives the windows asked to
// close.
QList<uint32_t> requestPoliteClose(X11DisplayConnection& display, const QList<uint32_t>& windows);

} // namespace Platform::Linux
