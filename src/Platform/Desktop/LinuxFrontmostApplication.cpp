#include "Platform/Desktop/LinuxFrontmostApplication.h"

#include "Platform/Desktop/X11ActiveWindowRequest.h"

#include <QFileInfo>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform::Linux {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using FrontReply = std::unique_ptr<T, FreeReply>;

} // namespace

LinuxFrontmostApplication::LinuxFrontmostApplication(QObject* parent)
    : LinuxFrontmostApplication(qgetenv("DISPLAY"), AppIdentity::applicationFolders(), parent)
{
}

LinuxFrontmostApplication::LinuxFrontmostApplication(QByteArray displayName, QStringList applicationFolders,
                                                     QObject* parent)
    : FrontmostApplication(parent)
    , m_displayName(std::move(displayName))
    , m_applicationFolders(std::move(applicationFolders))
{
}

LinuxFrontmostApplication::~LinuxFrontmostApplication()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool LinuxFrontmostApplication::connectToDisplay() const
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
    return true;
}

uint32_t LinuxFrontmostApplication::atom(const char* name) const
{
    FrontReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

std::optional<FrontmostApplication::Window> LinuxFrontmostApplication::activeWindow() const
{
    if (!connectToDisplay())
        return std::nullopt;
    const uint32_t active = atom("_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return std::nullopt;
    FrontReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    const uint32_t window = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return Window(window);
}

std::optional<AppIdentity> LinuxFrontmostApplication::identityOf(Window window) const
{
    const auto id = xcb_window_t(window);
    AppIdentity::Owner owner;
    FrontReply<xcb_get_property_reply_t> classReply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (classReply && classReply->format == 8) {
        const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(classReply.get())),
                               xcb_get_property_value_length(classReply.get()));
        const QList<QByteArray> parts = bytes.split('\0');
        owner.instance = QString::fromUtf8(parts.value(0));
        owner.windowClass = QString::fromUtf8(parts.value(1));
    }
    const uint32_t pidAtom = atom("_NET_WM_PID");
    FrontReply<xcb_get_property_reply_t> pidReply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (pidReply && pidReply->format == 32 && xcb_get_property_value_length(pidReply.get()) >= 4) {
        const uint32_t pid = *static_cast<const uint32_t*>(xcb_get_property_value(pidReply.get()));
        owner.executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().section(u'/', -1);
    }
    const QString key = owner.instance + u'\n' + owner.windowClass + u'\n' + owner.executable;
    if (const auto known = m_identities.constFind(key); known != m_identities.cend())
        return *known;
    const std::optional<AppIdentity> identity = AppIdentity::of(owner, m_applicationFolders);
    if (identity)
        m_identities.insert(key, *identity);
    return identity;
}

std::optional<QString> LinuxFrontmostApplication::identifier() const
{
    const std::optional<Window> window = activeWindow();
    const std::optional<AppIdentity> identity = window ? identityOf(*window) : std::nullopt;
    return identity ? std::optional<QString>(identity->id) : std::nullopt;
}

std::optional<QString> LinuxFrontmostApplication::name() const
{
    const std::optional<Window> window = activeWindow();
    const std::optional<AppIdentity> identity = window ? identityOf(*window) : std::nullopt;
    return identity ? std::optional<QString>(identity->name) : std::nullopt;
}

bool LinuxFrontmostApplication::activate(Window window)
{
    return connectToDisplay() && requestActiveWindow(m_connection, m_root, uint32_t(window), XCB_CURRENT_TIME);
}

} // namespace Platform::Linux
