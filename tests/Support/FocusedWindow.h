#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

// The title of the window that holds the keyboard focus on a display.
QByteArray focusedWindowTitle(xcb_connection_t* connection);
