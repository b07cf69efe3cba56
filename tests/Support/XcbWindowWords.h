#pragma once

#include "Support/XcbAtom.h"

#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// A property of 32-bit words (atoms, windows, cardinals) that `window`
// holds; empty when it has none or the server does not answer.
inline QList<uint32_t> xcbWindowWords(xcb_connection_t* connection, xcb_window_t window, const char* name, uint32_t type)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, internedAtom(connection, name), type, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QList<uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

// The highest managed window but the docks, which a window manager keeps in
// a layer of their own over the others.
inline xcb_window_t xcbTopWindowBesideDocks(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    QList<uint32_t> stacking = xcbWindowWords(connection, root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const uint32_t dock = internedAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    stacking.removeIf([&](uint32_t listed) {
        return xcbWindowWords(connection, listed, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM).contains(dock);
    });
    return stacking.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : stacking.last();
}
