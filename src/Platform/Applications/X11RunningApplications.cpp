#include "Platform/Applications/X11RunningApplications.h"

#include "Base/Threads/QueuedWork.h"
#include "Platform/Applications/X11ClientListReader.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/X11CloseRequest.h"
#include "Platform/Desktop/X11DisplayConnection.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

namespace Platform::Linux {

X11RunningApplications::X11RunningApplications(QObject* parent)
    : X11RunningApplications(qgetenv("DISPLAY"), AppIdentity::applicationFolders(), parent)
{
}

X11RunningApplications::X11RunningApplications(QByteArray displayName, QStringList applicationFolders,
                                               QObject* parent)
    : RunningApplications(parent)
    , m_display(std::make_unique<X11DisplayConnection>(displayName))
    , m_reader(std::make_shared<X11ClientListReader>(displayName, std::move(applicationFolders),
                                                     QStringLiteral("/proc")))
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.running-applications")))
{
}

X11RunningApplications::~X11RunningApplications()
{
    // A read under way finishes before the connection it reports to goes.
    m_reads.reset();
    delete m_notifier;
}

void X11RunningApplications::watch()
{
    if (m_watching)
        return;
    m_watching = followRootWindow();
    if (m_watching)
        readClientList();
}

bool X11RunningApplications::followRootWindow()
{
    if (!m_display->ensureConnected())
        return false;
    xcb_connection_t* connection = m_display->connection();
    m_clientListAtom = m_display->atom("_NET_CLIENT_LIST");
    // Only property changes of the root window: this connection's own event
    // mask, which no other client sees.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_display->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11RunningApplications::readEvents);
    return true;
}

void X11RunningApplications::readEvents()
{
    xcb_connection_t* connection = m_display->connection();
    // A window manager that starts after this program makes the atom then.
    if (m_clientListAtom == XCB_ATOM_NONE)
        m_clientListAtom = m_display->atom("_NET_CLIENT_LIST");
    bool listChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const XcbReply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        listChanged = listChanged || change->atom == m_clientListAtom;
    }
    if (xcb_connection_has_error(connection)) {
        // The server went away: nothing more will come on this connection.
        m_notifier->setEnabled(false);
        return;
    }
    if (listChanged)
        readClientList();
}

void X11RunningApplications::readClientList()
{
    // Only the latest read answers.
    m_reads->runLatest([reader = m_reader] { return reader->read(); },
                       [this](QList<RunningApplication> applications) {
                           if (applications == m_applications)
                               return;
                           m_applications = std::move(applications);
                           emit changed();
                       });
}

void X11RunningApplications::close(const QList<quint64>& windows)
{
    QList<uint32_t> ids;
    for (quint64 window : windows)
        ids.append(uint32_t(window));
    requestPoliteClose(*m_display, ids);
}

} // namespace Platform::Linux
