#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

// The title of the window that holds the keyboard focus on a display, or of
// the nearest named window it lies in.
QByteArray focusedWindowTitle(xcb_connection_t* connection);
