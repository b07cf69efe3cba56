#include "Support/WindowManagedDisplay.h"

#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/XcbAtom.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/randr.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

template <typename T> using ManagedReply = std::unique_ptr<T, decltype(&std::free)>;

// Xfce's settings daemon, which its packages keep out of PATH.
const char* const xfconfDaemon = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

std::optional<uint32_t> rootWord(xcb_connection_t* connection, xcb_window_t root, const char* name, uint32_t type)
{
    ManagedReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, internedAtom(connection, name), type, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

WindowManagedDisplay::WindowManagedDisplay(const QStringList& serverArguments, Manager manager)
    : m_display(serverArguments)
{
    if (!m_display.isRunning()) {
        m_problem = m_display.problem();
        return;
    }
    const QString name = manager == Manager::openbox ? QStringLiteral("openbox") : QStringLiteral("xfwm4");
    if (QStandardPaths::findExecutable(name).isEmpty()
        || (manager == Manager::xfwm4 && !QFileInfo::exists(QString::fromLatin1(xfconfDaemon)))) {
        m_problem = name + QStringLiteral(" is not installed");
        return;
    }
    m_connection = xcb_connect(m_display.name().constData(), nullptr);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const bool managing = startManager(manager) && eventually([this] {
        return rootWord(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).has_value();
    });
    if (!managing) {
        fail(name + QStringLiteral(" did not start managing the display"));
        return;
    }
    // The check window comes before openbox manages new windows: a first
    // window, mapped again until it is managed, tells when it does.
    const xcb_window_t probe = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const bool ready = eventually([&] {
        xcb_map_window(m_connection, probe);
        xcb_flush(m_connection);
        return eventually([&] { return isManaged(probe); }, 200);
    });
    xcb_destroy_window(m_connection, probe);
    xcb_flush(m_connection);
    if (!ready)
        fail(name + QStringLiteral(" did not manage a window"));
}

bool WindowManagedDisplay::startManager(Manager manager)
{
    QProcessEnvironment environment = m_display.environment();
    QStringList arguments{QStringLiteral("--config-file"), fixturePath(QStringLiteral("openbox/rc.xml"))};
    if (manager == Manager::xfwm4) {
        // xfwm4 reads its settings from xfconfd and will not start without.
        m_bus = std::make_unique<PrivateBus>();
        if (!m_bus->isRunning())
            return false;
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
        m_settings.setProcessEnvironment(environment);
        m_settings.setStandardOutputFile(QProcess::nullDevice());
        m_settings.setStandardErrorFile(QProcess::nullDevice());
        m_settings.start(QString::fromLatin1(xfconfDaemon), {});
        if (!m_settings.waitForStarted(eventuallyTimeoutMs))
            return false;
        arguments = {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")};
    }
    m_manager.setProcessEnvironment(environment);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start(manager == Manager::openbox ? QStringLiteral("openbox") : QStringLiteral("xfwm4"), arguments);
    return m_manager.waitForStarted(eventuallyTimeoutMs);
}

// What is installed but does not start within the suite's wait fails the
// test, so a loaded machine cannot pass a desktop test unrun.
void WindowManagedDisplay::fail(const QString& problem)
{
    m_problem = problem;
    ADD_FAILURE() << problem.toStdString();
}

WindowManagedDisplay::~WindowManagedDisplay()
{
    for (QProcess* process : {&m_compositor, &m_manager, &m_settings}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool WindowManagedDisplay::startCompositor()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
        return false;
    m_compositor.setProcessEnvironment(m_display.environment());
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(QProcess::nullDevice());
    m_compositor.start(QStringLiteral("xcompmgr"), {});
    const bool compositing = m_compositor.waitForStarted(eventuallyTimeoutMs) && eventually([this] {
        ManagedReply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(
                m_connection, xcb_get_selection_owner(m_connection, internedAtom(m_connection, "_NET_WM_CM_S0")),
                nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    });
    if (!compositing)
        fail(QStringLiteral("xcompmgr did not start compositing"));
    return compositing;
}

bool WindowManagedDisplay::setMonitors(const QList<QRect>& monitors)
{
    // Monitors made by a client go with its connection, so this one, which
    // lives as long as the display, makes them (xrandr --setmonitor's own
    // would be gone when it exits).
    ManagedReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr),
        &std::free);
    if (!version || (version->major_version == 1 && version->minor_version < 5))
        return false;
    int index = 0;
    for (const QRect& area : monitors) {
        const QByteArray name = "fixture-" + QByteArray::number(index++);
        xcb_randr_monitor_info_t info{};
        info.name = internedAtom(m_connection, name.constData());
        info.primary = area == monitors.first();
        info.automatic = 0;
        info.nOutput = 0;
        info.x = int16_t(area.x());
        info.y = int16_t(area.y());
        info.width = uint16_t(area.width());
        info.height = uint16_t(area.height());
        info.width_in_millimeters = uint32_t(area.width() / 4);
        info.height_in_millimeters = uint32_t(area.height() / 4);
        // Sent by hand: libxcb's generated SetMonitor here ends the
        // connection with a request-too-long error.
        struct {
            uint8_t major = 0;
            uint8_t minor = 0;
            uint16_t length = 0;
            xcb_window_t window = 0;
        } head;
        head.window = m_root;
        iovec parts[4]{};
        parts[2] = {&head, sizeof head};
        parts[3] = {&info, sizeof info};
        xcb_protocol_request_t request{2, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
        const xcb_void_cookie_t sent{xcb_send_request(m_connection, XCB_REQUEST_CHECKED, parts + 2, &request)};
        ManagedReply<xcb_generic_error_t> refused(xcb_request_check(m_connection, sent), &std::free);
        if (refused)
            return false;
    }
    ManagedReply<xcb_randr_get_monitors_reply_t> listed(
        xcb_randr_get_monitors_reply(m_connection, xcb_randr_get_monitors(m_connection, m_root, 1), nullptr),
        &std::free);
    return listed && listed->nMonitors >= monitors.size();
}

xcb_window_t WindowManagedDisplay::addWindow(const QByteArray& title, uint32_t colour, bool politeClose, int width,
                                             int height, const QByteArray& windowClass)
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t values[] = {colour, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, internedAtom(m_connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, internedAtom(m_connection, "_NET_WM_NAME"),
                        internedAtom(m_connection, "UTF8_STRING"), 8, uint32_t(title.size()), title.constData());
    const QByteArray classes = windowClass.toLower() + '\0' + windowClass + '\0';
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(classes.size()), classes.constData());
    if (politeClose) {
        const xcb_atom_t deleteWindow = internedAtom(m_connection, "WM_DELETE_WINDOW");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, internedAtom(m_connection, "WM_PROTOCOLS"),
                            XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    }
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    eventually([&] { return isManaged(window); });
    return window;
}

bool WindowManagedDisplay::isManaged(xcb_window_t window)
{
    const xcb_atom_t list = internedAtom(m_connection, "_NET_CLIENT_LIST");
    ManagedReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, m_root, list, XCB_ATOM_WINDOW, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* windows = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        if (windows[i] == window)
            return true;
    return false;
}

void WindowManagedDisplay::readEvents()
{
    const xcb_atom_t protocols = internedAtom(m_connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = internedAtom(m_connection, "WM_DELETE_WINDOW");
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const ManagedReply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type == protocols && message->data.data32[0] == deleteWindow)
            m_closeAsked.append(message->window);
    }
}

bool WindowManagedDisplay::askedToClose(xcb_window_t window, int timeoutMs)
{
    return eventually(
        [&] {
            readEvents();
            return m_closeAsked.contains(window);
        },
        timeoutMs);
}

xcb_window_t WindowManagedDisplay::activeWindow()
{
    return rootWord(m_connection, m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_WINDOW_NONE);
}

void WindowManagedDisplay::fakeKey(uint8_t xKeycode, bool press)
{
    xcb_test_fake_input(m_connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, xKeycode, XCB_CURRENT_TIME, XCB_NONE, 0,
                        0, 0);
    xcb_flush(m_connection);
}
