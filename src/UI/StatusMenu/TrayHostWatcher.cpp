#include "UI/StatusMenu/TrayHostWatcher.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace UI {

namespace {

uint32_t trayWatchAtom(xcb_connection_t* connection, const QByteArray& name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

bool traySelectionHasOwner(xcb_connection_t* connection, uint32_t selection)
{
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
    return reply && reply->owner != XCB_WINDOW_NONE;
}

} // namespace

TrayHostWatcher::TrayHostWatcher(const QByteArray& displayName, QObject* parent)
    : QObject(parent)
{
    if (!displayName.isEmpty())
        watchX11(displayName);
}

TrayHostWatcher::~TrayHostWatcher()
{
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void TrayHostWatcher::watchX11(const QByteArray& displayName)
{
    int screenNumber = 0;
    m_connection = xcb_connect(displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return;
    m_managerAtom = trayWatchAtom(m_connection, QByteArrayLiteral("MANAGER"));
    m_selectionAtom = trayWatchAtom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
    // A new manager of a selection announces itself to the root window's
    // structure listeners.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &TrayHostWatcher::readX11Events);
    // A tray that came between the caller's look and this watch.
    if (traySelectionHasOwner(m_connection, m_selectionAtom))
        QMetaObject::invokeMethod(this, &TrayHostWatcher::trayMayHaveAppeared, Qt::QueuedConnection);
}

void TrayHostWatcher::readX11Events()
{
    bool appeared = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            appeared |= message->type == m_managerAtom && message->format == 32
                     && message->data.data32[1] == m_selectionAtom;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
    if (appeared)
        emit trayMayHaveAppeared();
}

} // namespace UI
