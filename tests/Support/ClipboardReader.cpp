#include "ClipboardReader.h"

#include "XcbAtom.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <memory>

namespace {
using XcbReply = std::unique_ptr<void, decltype(&std::free)>;
}

ClipboardReader::ClipboardReader(const QByteArray& display)
    : m_connection(xcb_connect(display.constData(), nullptr))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    m_clipboard = internedAtom(m_connection, "CLIPBOARD");
    m_utf8 = internedAtom(m_connection, "UTF8_STRING");
    m_into = internedAtom(m_connection, "TEST_CLIPBOARD_READER");
}

ClipboardReader::~ClipboardReader()
{
    xcb_disconnect(m_connection);
}

QByteArray ClipboardReader::text()
{
    return convert(m_utf8);
}

QByteArray ClipboardReader::convert(xcb_atom_t target)
{
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_into, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const XcbReply owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            if (reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE)
                return {};
            return property();
        }
        QThread::msleep(5);
    }
    return {};
}

QByteArray ClipboardReader::property()
{
    auto* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 1, m_window, m_into, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    const XcbReply owned(reply, &std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}
