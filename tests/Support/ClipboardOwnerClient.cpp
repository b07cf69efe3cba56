#include "Support/ClipboardOwnerClient.h"

#include "Support/XcbAtom.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using OwnerReply = std::unique_ptr<void, decltype(&std::free)>;

} // namespace

ClipboardOwnerClient::ClipboardOwnerClient(const QByteArray& display, const char* selection)
    : m_connection(xcb_connect(display.constData(), nullptr))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_clipboard = internedAtom(m_connection, selection);
    m_targets = internedAtom(m_connection, "TARGETS");
    m_utf8 = internedAtom(m_connection, "UTF8_STRING");
    m_plain = internedAtom(m_connection, "text/plain");
    m_plainUtf8 = internedAtom(m_connection, "text/plain;charset=utf-8");
    m_hint = internedAtom(m_connection, "x-kde-passwordManagerHint");
}

ClipboardOwnerClient::~ClipboardOwnerClient()
{
    xcb_disconnect(m_connection);
}

void ClipboardOwnerClient::copy(const QByteArray& text, bool markedPrivate)
{
    m_text = text;
    m_private = markedPrivate;
    m_owns = true;
    xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void ClipboardOwnerClient::nameWindow(const QByteArray& instance, const QByteArray& windowClass)
{
    const QByteArray names = instance + '\0' + windowClass + '\0';
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(names.size()), names.constData());
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, internedAtom(m_connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_flush(m_connection);
}

void ClipboardOwnerClient::serveUntilClosed()
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
        const OwnerReply owned(event, &std::free);
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
            answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
    }
}

void ClipboardOwnerClient::serve()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const OwnerReply owned(event, &std::free);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR)
            m_owns = false;
        else if (type == XCB_SELECTION_REQUEST)
            answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
    }
}

void ClipboardOwnerClient::answer(const xcb_selection_request_event_t& request)
{
    xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    if (request.target == m_targets) {
        std::vector<xcb_atom_t> offered{m_targets, m_utf8, m_plain, m_plainUtf8};
        if (m_private)
            offered.push_back(m_hint);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            uint32_t(offered.size()), offered.data());
    } else if (request.target == m_utf8 || request.target == m_plain || request.target == m_plainUtf8) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                            uint32_t(m_text.size()), m_text.constData());
    } else if (request.target == m_hint && m_private) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8, 6,
                            "secret");
    } else {
        property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(m_connection);
}
