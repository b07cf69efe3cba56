#include "Platform/Applications/X11ClientListReader.h"

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/X11PropertyValue.h"
#include "Platform/Desktop/Windows/X11WindowClass.h"
#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <QFile>
#include <QFileInfo>

#include <xcb/xcb.h>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Client lists longer than this are not a desktop's, nor lists of window
// types or states longer than the other.
constexpr uint32_t clientListLimit = 4096;
constexpr uint32_t clientAtomListLimit = 64;
// Words of a _NET_WM_ICON read: room for its images up to 512 pixels square.
constexpr uint32_t iconWordLimit = 512 * 512 * 2;

xcb_get_property_cookie_t requestClientProperty(xcb_connection_t* connection, uint32_t window, uint32_t property,
                                                uint32_t type, uint32_t length)
{
    return xcb_get_property(connection, 0, window, property, type, 0, length);
}

QList<uint32_t> clientPropertyCardinals(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    return X11PropertyValue::fetched(connection, cookie).cardinals();
}

} // namespace

struct X11ClientListReader::WindowFacts {
    quint32 window = 0;
    std::optional<qint32> pid;
    X11WindowClass windowClass;
    bool isOrdinary = true;
};

X11ClientListReader::X11ClientListReader(QByteArray displayName, QStringList applicationFolders, QString procRoot)
    : m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
    , m_applicationFolders(std::move(applicationFolders))
    , m_proc(std::move(procRoot))
{
}

X11ClientListReader::~X11ClientListReader() = default;

QList<quint32> X11ClientListReader::clientWindows()
{
    const uint32_t clientList = m_display->atom("_NET_CLIENT_LIST");
    if (clientList == XCB_ATOM_NONE)
        return {};
    xcb_connection_t* connection = m_display->connection();
    return clientPropertyCardinals(
        connection, requestClientProperty(connection, m_display->root(), clientList, XCB_ATOM_WINDOW, clientListLimit));
}

QList<X11ClientListReader::WindowFacts> X11ClientListReader::factsOf(const QList<quint32>& windows)
{
    xcb_connection_t* connection = m_display->connection();
    const uint32_t pidAtom = m_display->atom("_NET_WM_PID");
    const uint32_t typeAtom = m_display->atom("_NET_WM_WINDOW_TYPE");
    const uint32_t stateAtom = m_display->atom("_NET_WM_STATE");
    const QList<uint32_t> desktopTypes{m_display->atom("_NET_WM_WINDOW_TYPE_DOCK"),
                                       m_display->atom("_NET_WM_WINDOW_TYPE_DESKTOP")};
    const uint32_t skipTaskbar = m_display->atom("_NET_WM_STATE_SKIP_TASKBAR");

    // Every question goes out before the first answer is awaited: one round
    // trip for the whole list.
    struct Cookies {
        xcb_get_property_cookie_t pid, type, state, windowClass;
    };
    QList<Cookies> cookies;
    cookies.reserve(windows.size());
    for (quint32 window : windows) {
        cookies.append({requestClientProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL, 1),
                        requestClientProperty(connection, window, typeAtom, XCB_ATOM_ATOM, clientAtomListLimit),
                        requestClientProperty(connection, window, stateAtom, XCB_ATOM_ATOM, clientAtomListLimit),
                        X11WindowClass::request(connection, window)});
    }
    QList<WindowFacts> facts;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        WindowFacts window{windows.at(i), {}, {}, true};
        window.pid = X11PropertyValue::fetched(connection, cookies.at(i).pid).processId();
        for (uint32_t type : clientPropertyCardinals(connection, cookies.at(i).type))
            window.isOrdinary = window.isOrdinary && (type == XCB_ATOM_NONE || !desktopTypes.contains(type));
        const QList<uint32_t> states = clientPropertyCardinals(connection, cookies.at(i).state);
        if (skipTaskbar != XCB_ATOM_NONE && states.contains(skipTaskbar))
            window.isOrdinary = false;
        window.windowClass = X11WindowClass::reply(connection, cookies.at(i).windowClass);
        facts.append(window);
    }
    // A window that names no pid is its client's, as the X server knows it.
    QList<uint32_t> unnamed;
    for (const WindowFacts& window : facts)
        if (!window.pid)
            unnamed.append(window.window);
    const QHash<uint32_t, qint32> found = m_pids.of(*m_display, unnamed);
    for (WindowFacts& window : facts)
        if (!window.pid && found.contains(window.window))
            window.pid = found.value(window.window);
    return facts;
}

std::optional<AppIdentity> X11ClientListReader::identityOf(const WindowFacts& window, qint32 pid)
{
    AppIdentity::Owner owner{window.windowClass.instance, window.windowClass.windowClass, {}};
    owner.executable = QFileInfo(m_proc + QStringLiteral("/%1/exe").arg(pid)).symLinkTarget().section(u'/', -1);
    const QString key = owner.instance + u'\n' + owner.windowClass + u'\n' + owner.executable;
    if (const auto known = m_identities.constFind(key); known != m_identities.cend())
        return *known;
    // Reads every desktop entry: once per kind of window, then remembered.
    const std::optional<AppIdentity> identity = AppIdentity::of(owner, m_applicationFolders);
    m_identities.insert(key, identity);
    return identity;
}

std::optional<QString> X11ClientListReader::entryFileOf(const QString& identifier) const
{
    for (const QString& folder : m_applicationFolders) {
        const QString path = folder + u'/' + identifier + QLatin1String(".desktop");
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

bool X11ClientListReader::belongsToThisUser(qint32 pid) const
{
    struct stat info {};
    const QByteArray path = QFile::encodeName(m_proc + u'/' + QString::number(pid));
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

QList<RunningApplication> X11ClientListReader::read()
{
    if (!m_display->ensureConnected())
        return {};
    QList<RunningApplication> applications;
    QHash<qint32, qsizetype> byProcess;
    for (const WindowFacts& window : factsOf(clientWindows())) {
        if (!window.pid)
            continue;
        const qint32 pid = *window.pid;
        auto found = byProcess.constFind(pid);
        if (found == byProcess.cend()) {
            if (!belongsToThisUser(pid))
                continue;
            RunningApplication application;
            application.pid = pid;
            if (const std::optional<AppIdentity> identity = identityOf(window, pid)) {
                application.identifier = identity->id;
                application.name = identity->name;
                application.entryFile = entryFileOf(identity->id);
                application.icon = identity->icon;
            }
            found = byProcess.insert(pid, applications.size());
            applications.append(application);
        }
        RunningApplication& application = applications[*found];
        if (window.isOrdinary) {
            application.windows.append(window.window);
            application.isRegular = true;
        }
    }
    readWindowIcons(applications);
    return applications;
}

void X11ClientListReader::readWindowIcons(QList<RunningApplication>& applications)
{
    // Only windows not seen before are asked, all in one round trip; one
    // that had none yet may set one later, so it is asked again.
    xcb_connection_t* connection = m_display->connection();
    const uint32_t iconAtom = m_display->atom("_NET_WM_ICON");
    QHash<quint64, QImage> kept;
    QList<std::pair<qsizetype, xcb_get_property_cookie_t>> asked;
    for (qsizetype i = 0; i < applications.size(); ++i) {
        if (applications.at(i).windows.isEmpty())
            continue;
        const quint64 window = applications.at(i).windows.constFirst();
        if (const auto known = m_windowIcons.constFind(window); known != m_windowIcons.cend()) {
            applications[i].windowIcon = *known;
            kept.insert(window, *known);
        } else if (iconAtom != XCB_ATOM_NONE) {
            asked.append({i, requestClientProperty(connection, uint32_t(window), iconAtom, XCB_ATOM_CARDINAL,
                                                   iconWordLimit)});
        }
    }
    for (const auto& [i, cookie] : asked) {
        const QImage icon = X11WindowProperties::icon(clientPropertyCardinals(connection, cookie), iconSide);
        applications[i].windowIcon = icon;
        if (!icon.isNull())
            kept.insert(applications.at(i).windows.constFirst(), icon);
    }
    // Windows gone from the list take their icons with them.
    m_windowIcons = std::move(kept);
}

} // namespace Platform::Linux
