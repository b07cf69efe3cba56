#include "Platform/Desktop/Windows/X11WindowSystem.h"

#include "Platform/Desktop/Windows/X11ActiveWindowRequest.h"
#include "Platform/Desktop/Windows/X11CloseRequest.h"
#include "Platform/Desktop/X11Compositing.h"
#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11MoveResizeRequest.h"
#include "Platform/Desktop/Windows/X11WindowReader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

// The GUI thread never waits longer than this on a stuck window manager.
constexpr std::chrono::milliseconds guiReplyLimit{100};

} // namespace

X11WindowSystem::X11WindowSystem(QObject* parent)
    : X11WindowSystem(qgetenv("DISPLAY"), parent)
{
}

X11WindowSystem::X11WindowSystem(QByteArray displayName, QObject* parent)
    : WindowSystem(parent)
    , m_reader(std::make_unique<X11WindowReader>(displayName))
    , m_pictures(std::make_unique<X11WindowReader>(displayName))
    , m_buttons(std::make_unique<X11WindowReader>(displayName))
    , m_display(std::make_unique<X11DisplayConnection>(displayName))
    , m_gui(std::make_unique<X11WindowReader>(displayName))
{
    m_display->setReplyLimit(guiReplyLimit);
    m_gui->display().setReplyLimit(guiReplyLimit);
}

void X11WindowSystem::startGuiWaits()
{
    m_display->startWaits();
    m_gui->display().startWaits();
}

X11WindowSystem::~X11WindowSystem()
{
    delete m_notifier;
}

QHash<qint32, QList<DesktopWindow>> X11WindowSystem::windows(const QList<qint32>& pids)
{
    return m_reader->windows(pids);
}

QList<DesktopWindow> X11WindowSystem::pictureCandidates()
{
    QMutexLocker lock(&m_picturesLock);
    return m_pictures->pictureCandidates();
}

QImage X11WindowSystem::picture(quint64 window, std::optional<QSize> size)
{
    QMutexLocker lock(&m_picturesLock);
    return m_pictures->picture(uint32_t(window), size);
}

void X11WindowSystem::raise(std::optional<quint64> window, qint32 pid, uint32_t eventTime)
{
    startGuiWaits();
    // An app listed without windows: its top window on any desktop, which
    // the window manager switches to.
    const std::optional<uint32_t> target = window ? std::optional<uint32_t>(uint32_t(*window)) : m_gui->topWindowOf(pid);
    if (!target || !m_display->ensureConnected())
        return;
    requestActiveWindow(m_display->connection(), m_display->root(), *target, eventTime,
                        m_display->atom("_NET_ACTIVE_WINDOW"));
}

bool X11WindowSystem::close(quint64 window)
{
    startGuiWaits();
    return !requestPoliteClose(*m_display, {uint32_t(window)}).isEmpty();
}

// ICCCM's request to iconify, which every window manager honours.
void X11WindowSystem::minimise(quint64 window)
{
    startGuiWaits();
    if (!m_display->ensureConnected())
        return;
    const uint32_t changeState = m_display->atom("WM_CHANGE_STATE");
    if (changeState == XCB_ATOM_NONE)
        return;
    constexpr uint32_t iconicState = 3;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = uint32_t(window);
    message.type = changeState;
    message.data.data32[0] = iconicState;
    xcb_send_event(m_display->connection(), 0, m_display->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_display->connection());
}

// ICCCM: a client leaves the iconic state by being mapped again; the window
// manager is asked through the map request it redirects.
void X11WindowSystem::mapBack(quint64 window)
{
    startGuiWaits();
    if (!m_display->ensureConnected())
        return;
    xcb_map_window(m_display->connection(), uint32_t(window));
    xcb_flush(m_display->connection());
}

bool X11WindowSystem::isAvailable()
{
    startGuiWaits();
    if (!m_display->ensureConnected())
        return false;
    xcb_connection_t* connection = m_display->connection();
    const uint32_t check = m_display->atom("_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_property_reply_t> reply = m_display->reply<xcb_get_property_reply_t>(
        xcb_get_property(connection, 0, m_display->root(), check, XCB_ATOM_WINDOW, 0, 1).sequence);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4;
}

bool X11WindowSystem::picturesAvailable()
{
    return m_display->ensureConnected() && compositingManagerRuns(m_display->connection());
}

bool X11WindowSystem::startReading()
{
    if (m_notifier)
        return true;
    if (!m_display->ensureConnected())
        return false;
    xcb_connection_t* connection = m_display->connection();
    // Only the root's property changes, on this connection's own mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_display->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11WindowSystem::readEvents);
    return true;
}

void X11WindowSystem::followActivations()
{
    if (m_followingActivations || !startReading())
        return;
    m_followingActivations = true;
    readActiveWindow();
}

void X11WindowSystem::followTaskBarButtons(bool on)
{
    if (on == m_followingButtons)
        return;
    m_followingButtons = on;
    // Stopping leaves the clients' masks: their changes are then ignored.
    if (on && startReading())
        watchClients();
}

// A task bar publishes a button's place on the client window itself, so
// each client's property changes are asked for, new ones as they come.
void X11WindowSystem::watchClients()
{
    startGuiWaits();
    xcb_connection_t* connection = m_display->connection();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (uint32_t window : m_gui->clientsTopFirst())
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

void X11WindowSystem::readEvents()
{
    xcb_connection_t* connection = m_display->connection();
    const uint32_t activeAtom = m_display->atom("_NET_ACTIVE_WINDOW");
    const uint32_t clientsAtom = m_display->atom("_NET_CLIENT_LIST");
    const uint32_t placeAtom = m_display->atom("_NET_WM_ICON_GEOMETRY");
    bool activeChanged = false;
    bool clientsChanged = false;
    bool placesChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const XcbReply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const uint32_t atom = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
        activeChanged = activeChanged || atom == activeAtom;
        clientsChanged = clientsChanged || atom == clientsAtom;
        placesChanged = placesChanged || (atom == placeAtom && atom != XCB_ATOM_NONE);
    }
    if (xcb_connection_has_error(connection)) {
        m_notifier->setEnabled(false);
        return;
    }
    if (activeChanged && m_followingActivations)
        readActiveWindow();
    if (!m_followingButtons)
        return;
    if (clientsChanged)
        watchClients();
    // A new window's place may have come before its mask: read again anyway.
    if (clientsChanged || placesChanged)
        emit taskBarButtonsChanged();
}

std::optional<uint32_t> X11WindowSystem::activeWindow()
{
    if (!m_display->ensureConnected())
        return std::nullopt;
    xcb_connection_t* connection = m_display->connection();
    const uint32_t activeAtom = m_display->atom("_NET_ACTIVE_WINDOW");
    if (activeAtom == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply = m_display->reply<xcb_get_property_reply_t>(
        xcb_get_property(connection, 0, m_display->root(), activeAtom, XCB_ATOM_WINDOW, 0, 1).sequence);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    const uint32_t window = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

void X11WindowSystem::readActiveWindow()
{
    startGuiWaits();
    const std::optional<uint32_t> window = activeWindow();
    if (!window)
        return;
    const std::optional<qint32> pid = m_gui->processOf(*window);
    if (!pid || pid == m_activeProcess)
        return;
    m_activeProcess = pid;
    emit activated(*pid);
}

std::optional<quint64> X11WindowSystem::focusedWindow()
{
    startGuiWaits();
    return activeWindow();
}

std::optional<qint32> X11WindowSystem::processOf(quint64 window)
{
    startGuiWaits();
    return m_gui->processOf(uint32_t(window));
}

std::optional<quint64> X11WindowSystem::mainWindow(qint32 pid)
{
    startGuiWaits();
    const QList<DesktopWindow> windows = m_gui->windows({pid}).value(pid);
    if (windows.isEmpty())
        return std::nullopt;
    return windows.first().id;
}

QList<StackedWindow> X11WindowSystem::stackedWindows()
{
    startGuiWaits();
    return m_gui->stackedWindows();
}

std::optional<QRect> X11WindowSystem::frame(quint64 window)
{
    startGuiWaits();
    return m_gui->frameOf(uint32_t(window));
}

bool X11WindowSystem::setFrame(quint64 window, const QRect& frame)
{
    startGuiWaits();
    return requestMoveResize(*m_display, uint32_t(window), frame);
}

QList<TaskBarButton> X11WindowSystem::taskBarButtons()
{
    const std::lock_guard taking(m_buttonsLock);
    return m_buttons->taskBarButtons();
}

QList<ScreenArea> X11WindowSystem::screens()
{
    QList<ScreenArea> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append({primary->geometry(), primary->availableGeometry()});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

} // namespace Platform::Linux
