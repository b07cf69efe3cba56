#include "Platform/Input/X11PointerReader.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace Platform::Linux {

X11PointerReader::X11PointerReader(QByteArray display)
    : m_display(std::move(display))
{
}

X11PointerReader::~X11PointerReader()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11PointerReader::connect()
{
    if (m_connection)
        return !xcb_connection_has_error(m_connection);
    int screenNumber = 0;
    m_connection = xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    m_root = screens.data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
    m_masks = X11KeyTable::readModifierMasks(m_connection, symbols);
    xcb_key_symbols_free(symbols);
    return true;
}

std::optional<PointerReader::Reading> X11PointerReader::read()
{
    if (!connect())
        return std::nullopt;
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return Reading{QPointF(reply->root_x, reply->root_y), X11KeyTable::carbonModifiers(reply->mask, m_masks)};
}

} // namespace Platform::Linux
