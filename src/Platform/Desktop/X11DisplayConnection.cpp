#include "Platform/Desktop/X11DisplayConnection.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>

namespace Platform::Linux {

X11DisplayConnection::X11DisplayConnection(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11DisplayConnection::~X11DisplayConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11DisplayConnection::ensureConnected()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    if (m_displayName.isEmpty())
        return false;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(m_displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_connection = connection;
    m_root = screens.data->root;
    // Another server, or the same one restarted, numbers atoms afresh.
    const std::lock_guard lock(m_atomsLock);
    m_atoms.clear();
    return true;
}

uint32_t X11DisplayConnection::atom(const char* name) const
{
    const QByteArray key(name);
    {
        const std::lock_guard lock(m_atomsLock);
        if (const auto known = m_atoms.constFind(key); known != m_atoms.cend())
            return *known;
    }
    const XcbReply<xcb_intern_atom_reply_t> interned = reply<xcb_intern_atom_reply_t>(
        xcb_intern_atom(m_connection, 1, uint16_t(key.size()), name).sequence);
    const uint32_t atom = interned ? interned->atom : uint32_t(XCB_ATOM_NONE);
    // An atom nobody has made yet may be made later, so none is not kept.
    if (atom != XCB_ATOM_NONE) {
        const std::lock_guard lock(m_atomsLock);
        m_atoms.insert(key, atom);
    }
    return atom;
}

void X11DisplayConnection::startWaits()
{
    if (m_replyLimit)
        m_deadline = std::chrono::steady_clock::now() + *m_replyLimit;
}

void* X11DisplayConnection::awaitReply(unsigned sequence) const
{
    if (!m_replyLimit)
        return xcb_wait_for_reply(m_connection, sequence, nullptr);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = m_deadline.value_or(Clock::now() + *m_replyLimit);
    xcb_flush(m_connection);
    for (;;) {
        void* answer = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(m_connection, sequence, &answer, &error)) {
            std::free(error);
            return answer;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(m_connection)) {
            xcb_discard_reply(m_connection, sequence);
            return nullptr;
        }
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&readable, 1, int(left));
    }
}

} // namespace Platform::Linux
