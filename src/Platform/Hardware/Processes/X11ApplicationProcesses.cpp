#include "Platform/Hardware/Processes/X11ApplicationProcesses.h"

#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11WindowClass.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"
#include "Platform/Hardware/SysfsFile.h"

#include <QFileInfo>

#include <xcb/xcb.h>

#include <QFile>

#include <cstdlib>
#include <limits>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Client lists longer than this are not a desktop's.
constexpr uint32_t mostClientWindows = 4096;

} // namespace

X11ApplicationProcesses::X11ApplicationProcesses()
    : X11ApplicationProcesses(qgetenv("DISPLAY"), QStringLiteral("/proc"), AppIdentity::applicationFolders())
{
}

X11ApplicationProcesses::X11ApplicationProcesses(QByteArray displayName, QString procRoot, QStringList applicationFolders)
    : m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
    , m_proc(std::move(procRoot))
    , m_applicationFolders(std::move(applicationFolders))
{
}

X11ApplicationProcesses::~X11ApplicationProcesses() = default;

bool X11ApplicationProcesses::connectToDisplay()
{
    if (!m_display->ensureConnected())
        return false;
    if (m_connection != m_display->connection())
        m_owners.clear(); // window ids of another connection
    m_connection = m_display->connection();
    m_root = m_display->root();
    return true;
}

quint32 X11ApplicationProcesses::internedAtom(const char* name)
{
    return m_display->atom(name);
}

QList<quint32> X11ApplicationProcesses::clientWindows()
{
    const quint32 clientList = internedAtom("_NET_CLIENT_LIST");
    if (clientList == XCB_ATOM_NONE)
        return {};
    return X11PropertyValue::fetched(
               m_connection, xcb_get_property(m_connection, 0, m_root, clientList, XCB_ATOM_WINDOW, 0, mostClientWindows))
        .cardinals();
}

std::optional<qint32> X11ApplicationProcesses::processOf(quint32 window, quint32 pidAtom)
{
    return X11PropertyValue::fetched(m_connection,
                                     xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1))
        .processId();
}

std::optional<QString> X11ApplicationProcesses::nameOf(quint32 window, qint32 pid)
{
    const X11WindowClass windowClass = X11WindowClass::of(m_connection, window);
    AppIdentity::Owner owner{windowClass.instance, windowClass.windowClass, {}};
    owner.executable = QFileInfo(m_proc + QStringLiteral("/%1/exe").arg(pid)).symLinkTarget().section(u'/', -1);
    const std::optional<AppIdentity> identity = AppIdentity::of(owner, m_applicationFolders);
    if (!identity || identity->name.isEmpty())
        return std::nullopt;
    return identity->name;
}

bool X11ApplicationProcesses::belongsToThisUser(qint32 pid) const
{
    struct stat info {};
    const QByteArray path = QFile::encodeName(m_proc + u'/' + QString::number(pid));
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

std::optional<ApplicationProcesses::Application> X11ApplicationProcesses::ownerOf(quint32 window, quint32 pidAtom)
{
    const std::optional<qint32> pid = processOf(window, pidAtom);
    if (!pid || !belongsToThisUser(*pid))
        return std::nullopt;
    return Application{*pid, nameOf(window, *pid)};
}

QList<ApplicationProcesses::Application> X11ApplicationProcesses::regularApplications()
{
    if (!connectToDisplay())
        return {};
    const quint32 pidAtom = internedAtom("_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE)
        return {};
    QList<Application> applications;
    QList<qint32> seen;
    QHash<quint32, std::optional<Application>> listed;
    for (quint32 window : clientWindows()) {
        const auto known = m_owners.constFind(window);
        const std::optional<Application> owner = known != m_owners.cend() ? *known : ownerOf(window, pidAtom);
        listed.insert(window, owner);
        if (!owner || seen.contains(owner->pid))
            continue;
        seen.append(owner->pid);
        applications.append(*owner);
    }
    m_owners = std::move(listed); // windows gone from the list are forgotten
    return applications;
}

std::optional<quint64> X11ApplicationProcesses::cpuTime(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const std::optional<QByteArray> line = SysfsFile::read(m_proc + QStringLiteral("/%1/stat").arg(pid));
    const std::optional<quint64> ticks = line ? ProcessStatLine::cpuTicks(*line) : std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || ticksPerSecond <= 0)
        return std::nullopt;
    return ProcessStatLine::nanoseconds(*ticks, quint64(ticksPerSecond));
}

} // namespace Platform::Linux
