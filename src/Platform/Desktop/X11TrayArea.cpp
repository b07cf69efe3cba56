#include "Platform/Desktop/X11TrayArea.h"

#include "Platform/Desktop/X11Atom.h"
#include "Platform/Desktop/X11DisplayConnection.h"

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

// Deep enough for a panel's window, its plugin's socket and the plug in it.
constexpr int trayAreaDepth = 4;

xcb_screen_t* trayAreaScreen(xcb_connection_t* connection, int screen)
{
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; roots.rem > 0; xcb_screen_next(&roots), ++index) {
        if (index == screen)
            return roots.data;
    }
    return nullptr;
}

// A window's place on the root while it is viewable there; none otherwise.
std::optional<QRect> trayShownPlace(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root)
{
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, window);
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    const xcb_translate_coordinates_cookie_t originAsked = xcb_translate_coordinates(connection, window, root, 0, 0);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(connection, attributesAsked, nullptr));
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryAsked, nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(connection, originAsked, nullptr));
    if (!attributes || !geometry || !origin || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// The windows under the root, level by level, with one round trip a level.
QList<xcb_window_t> trayWindowsUnder(xcb_connection_t* connection, xcb_window_t root)
{
    QList<xcb_window_t> found;
    QList<xcb_window_t> level{root};
    for (int depth = 0; depth < trayAreaDepth && !level.isEmpty(); ++depth) {
        QList<xcb_query_tree_cookie_t> asked;
        for (const xcb_window_t window : std::as_const(level))
            asked.append(xcb_query_tree(connection, window));
        level.clear();
        for (const xcb_query_tree_cookie_t cookie : std::as_const(asked)) {
            const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, cookie, nullptr));
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            level.append(QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get())));
        }
        found.append(level);
    }
    return found;
}

} // namespace

std::optional<QRect> x11TrayArea(xcb_connection_t* connection, int screen)
{
    const xcb_screen_t* root = connection ? trayAreaScreen(connection, screen) : nullptr;
    if (!root)
        return std::nullopt;
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    const xcb_atom_t tray = internX11Atom(connection, selection.constData());
    if (tray == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, tray), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    const QRect screenArea(0, 0, root->width_in_pixels, root->height_in_pixels);
    const auto onScreen = [&](const std::optional<QRect>& place) {
        return place && place->width() > 1 && place->height() > 1 && screenArea.contains(*place);
    };
    if (const std::optional<QRect> own = trayShownPlace(connection, owner->owner, root->root); onScreen(own))
        return own;
    // A window's id carries its client's part: the same client's windows share it.
    const uint32_t clientMask = ~xcb_get_setup(connection)->resource_id_mask;
    std::optional<QRect> largest;
    for (const xcb_window_t window : trayWindowsUnder(connection, root->root)) {
        if ((window & clientMask) != (owner->owner & clientMask))
            continue;
        const std::optional<QRect> place = trayShownPlace(connection, window, root->root);
        if (onScreen(place) && (!largest || place->width() * place->height() > largest->width() * largest->height()))
            largest = place;
    }
    return largest;
}

} // namespace Platform::Linux
