#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>

// Where `window` shows on `root`, at its own size; empty when the server
// does not answer.
inline QRect xcbWindowPlace(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    auto* origin = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    QRect place;
    if (geometry && origin)
        place = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return place;
}
