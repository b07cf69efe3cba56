#include "Support/FocusedWindow.h"

#include <cstdlib>

namespace {

QByteArray windowName(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    if (!reply)
        return {};
    const QByteArray name(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

xcb_window_t parentOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t parent = tree->parent == tree->root ? xcb_window_t(XCB_WINDOW_NONE) : tree->parent;
    std::free(tree);
    return parent;
}

} // namespace

// The focus may sit on an unnamed child of the named window: GTK hands it
// to one of its own inner windows when the focus arrives late.
QByteArray focusedWindowTitle(xcb_connection_t* connection)
{
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!focus)
        return {};
    xcb_window_t window = focus->focus;
    std::free(focus);
    if (window == XCB_WINDOW_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT)
        return {};
    for (; window != XCB_WINDOW_NONE; window = parentOf(connection, window)) {
        const QByteArray name = windowName(connection, window);
        if (!name.isEmpty())
            return name;
    }
    return {};
}
