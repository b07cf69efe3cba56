#include "Platform/Desktop/Windows/X11PillStacking.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

namespace Platform::Linux {

X11PillStacking::X11PillStacking(QObject* parent)
    : X11PillStacking(qgetenv("DISPLAY"), parent)
{
}

X11PillStacking::X11PillStacking(QByteArray displayName, QObject* parent)
    : PillStacking(parent)
    , m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
    // Asked on the GUI thread: a server that does not answer is given up.
    m_display->setReplyLimit(std::chrono::milliseconds(100));
}

X11PillStacking::~X11PillStacking()
{
    delete m_notifier;
}

QStringList X11PillStacking::missingSymbols()
{
    if (!m_display->ensureConnected())
        return {QStringLiteral("X11")};
    return {};
}

PillStacking::Join X11PillStacking::join(quint64 window)
{
    if (window < 1 || !m_display->ensureConnected())
        return Join::refused;
    xcb_connection_t* connection = m_display->connection();
    const uint32_t overrideRedirect = 1;
    const xcb_void_cookie_t changed = xcb_change_window_attributes_checked(
        connection, uint32_t(window), XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    if (xcb_generic_error_t* error = xcb_request_check(connection, changed)) {
        free(error);
        return Join::refused;
    }
    raise(window);
    return isOnTop(uint32_t(window)) ? Join::onTop : Join::notOnTop;
}

void X11PillStacking::raise(quint64 window)
{
    if (window < 1 || !m_display->ensureConnected())
        return;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_display->connection(), uint32_t(window), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(m_display->connection());
}

bool X11PillStacking::isOnTop(quint32 window)
{
    xcb_connection_t* connection = m_display->connection();
    m_display->startWaits();
    const XcbReply<xcb_query_tree_reply_t> tree =
        m_display->reply<xcb_query_tree_reply_t>(xcb_query_tree(connection, m_display->root()).sequence);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Listed bottom first; mapped or not, the last one stands above the rest.
    return count > 0 && children[count - 1] == window;
}

void X11PillStacking::follow(bool on)
{
    if (on == m_following)
        return;
    m_following = on;
    if (m_notifier) {
        m_notifier->setEnabled(on);
        return;
    }
    if (!on || !m_display->ensureConnected())
        return;
    xcb_connection_t* connection = m_display->connection();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_display->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11PillStacking::readEvents);
}

void X11PillStacking::readEvents()
{
    xcb_connection_t* connection = m_display->connection();
    const uint32_t activeAtom = m_display->atom("_NET_ACTIVE_WINDOW");
    const uint32_t desktopAtom = m_display->atom("_NET_CURRENT_DESKTOP");
    bool activated = false;
    bool desktop = false;
    // A name the server has not made yet, or did not answer for in time, may
    // be the one that changed: the change is told, since it is only judged again.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const XcbReply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const uint32_t atom = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
        activated = activated || atom == activeAtom || activeAtom == XCB_ATOM_NONE;
        desktop = desktop || atom == desktopAtom || desktopAtom == XCB_ATOM_NONE;
    }
    if (xcb_connection_has_error(connection)) {
        m_notifier->setEnabled(false);
        return;
    }
    if (!m_following)
        return;
    if (activated)
        emit activationChanged();
    if (desktop)
        emit desktopChanged();
}

} // namespace Platform::Linux
