#pragma once

#include <QRect>

#include <optional>

struct xcb_connection_t;

namespace Platform::Linux {

// Where the X11 system tray shows its icons, in root coordinates: the window
// of the tray's owner (the _NET_SYSTEM_TRAY_S<n> selection of `screen`) where
// that is on screen, as a tray of its own draws them (trayer, stalonetray);
// else the largest window on screen of the same X client, as a desktop
// panel's tray keeps its icons in a window of its own beside a hidden owner
// (Xfce's, which also hosts icons that never tell their place). None without
// a tray. A few round trips to the server.
std::optional<QRect> x11TrayArea(xcb_connection_t* connection, int screen);

} // namespace Platform::Linux
