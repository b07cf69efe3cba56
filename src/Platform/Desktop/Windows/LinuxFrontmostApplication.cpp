#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"

#include "Platform/Desktop/Windows/X11ActiveWindowRequest.h"
#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11WindowClass.h"

#include <QFileInfo>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform::Linux {

LinuxFrontmostApplication::LinuxFrontmostApplication(QObject* parent)
    : LinuxFrontmostApplication(qgetenv("DISPLAY"), AppIdentity::applicationFolders(), parent)
{
}

LinuxFrontmostApplication::LinuxFrontmostApplication(QByteArray displayName, QStringList applicationFolders,
                                                     QObject* parent)
    : FrontmostApplication(parent)
    , m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
    , m_applicationFolders(std::move(applicationFolders))
{
}

LinuxFrontmostApplication::~LinuxFrontmostApplication() = default;

bool LinuxFrontmostApplication::connectToDisplay() const
{
    if (!m_display->ensureConnected())
        return false;
    m_connection = m_display->connection();
    m_root = m_display->root();
    return true;
}

uint32_t LinuxFrontmostApplication::atom(const char* name) const
{
    return m_display->atom(name);
}

std::optional<FrontmostApplication::Window> LinuxFrontmostApplication::activeWindow() const
{
    if (!connectToDisplay())
        return std::nullopt;
    const uint32_t active = atom("_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return std::nullopt;
    const std::optional<uint32_t> window = X11PropertyValue::fetched(
        m_connection, xcb_get_property(m_connection, 0, m_root, active, XCB_ATOM_WINDOW, 0, 1)).firstCardinal();
    if (!window)
        return std::nullopt;
    return Window(*window);
}

std::optional<AppIdentity> LinuxFrontmostApplication::identityOf(Window window) const
{
    const auto id = xcb_window_t(window);
    const X11WindowClass windowClass = X11WindowClass::of(m_connection, id);
    AppIdentity::Owner owner{windowClass.instance, windowClass.windowClass, {}};
    if (const std::optional<uint32_t> pid = processOf(window))
        owner.executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(*pid)).symLinkTarget().section(u'/', -1);
    const QString key = owner.instance + u'\n' + owner.windowClass + u'\n' + owner.executable;
    if (const auto known = m_identities.constFind(key); known != m_identities.cend())
        return *known;
    const std::optional<AppIdentity> identity = AppIdentity::of(owner, m_applicationFolders);
    if (identity)
        m_identities.insert(key, *identity);
    return identity;
}

std::optional<uint32_t> LinuxFrontmostApplication::processOf(Window window) const
{
    const uint32_t pidAtom = atom("_NET_WM_PID");
    return X11PropertyValue::fetched(
               m_connection, xcb_get_property(m_connection, 0, xcb_window_t(window), pidAtom, XCB_ATOM_CARDINAL, 0, 1))
        .firstCardinal();
}

std::optional<qint64> LinuxFrontmostApplication::processId() const
{
    const std::optional<Window> window = activeWindow();
    const std::optional<uint32_t> pid = window ? processOf(*window) : std::nullopt;
    return pid ? std::optional<qint64>(*pid) : std::nullopt;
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

bool LinuxFrontmostApplication::isTerminalEmulator() const
{
    const std::optional<Window> window = activeWindow();
    const std::optional<AppIdentity> identity = window ? identityOf(*window) : std::nullopt;
    return identity && identity->isTerminalEmulator;
}

bool LinuxFrontmostApplication::activate(Window window)
{
    return connectToDisplay() && requestActiveWindow(m_connection, m_root, uint32_t(window), XCB_CURRENT_TIME);
}

} // namespace Platform::Linux
