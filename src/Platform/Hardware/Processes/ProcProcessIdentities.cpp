#include "Platform/Hardware/Processes/ProcProcessIdentities.h"

#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"
#include "Platform/Hardware/Processes/ProcessLaunchScope.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

// Records worth reading are small; an environment can be large but its
// launch entries are set early.
constexpr qint64 recordReadLimit = 256 * 1024;

QString iconOfAppInfo(GAppInfo* info)
{
    GIcon* icon = g_app_info_get_icon(info);
    if (icon && G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names && names[0] ? QString::fromUtf8(names[0]) : QString();
    }
    if (icon && G_IS_FILE_ICON(icon)) {
        gchar* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        const QString result = path ? QString::fromUtf8(path) : QString();
        g_free(path);
        return result;
    }
    return {};
}

bool liesUnder(const QString& file, const QStringList& folders)
{
    const QString clean = QDir::cleanPath(file);
    for (const QString& folder : folders)
        if (clean.startsWith(QDir::cleanPath(folder) + u'/'))
            return true;
    return false;
}

} // namespace

ProcProcessIdentities::ProcProcessIdentities()
    : ProcProcessIdentities(QStringLiteral("/proc"), &AppIdentity::applicationFolders)
{
}

ProcProcessIdentities::ProcProcessIdentities(QString procRoot, Folders applicationFolders)
    : m_procRoot(std::move(procRoot))
    , m_applicationFolders(std::move(applicationFolders))
{
}

QByteArray ProcProcessIdentities::record(qint32 pid, const char* name) const
{
    QFile file(m_procRoot + u'/' + QString::number(pid) + u'/' + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(recordReadLimit);
}

std::optional<ProcessIdentities::Process> ProcProcessIdentities::process(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray stat = record(pid, "stat");
    const auto parent = ProcessStatLine::parentId(stat);
    const auto start = ProcessStatLine::startTime(stat);
    if (!parent || !start)
        return std::nullopt;
    Process result{pid, *parent, *start, std::nullopt};
    const QString executable = QFileInfo(m_procRoot + u'/' + QString::number(pid) + QStringLiteral("/exe")).symLinkTarget();
    if (!executable.isEmpty())
        result.executablePath = executable;
    return result;
}

std::optional<ProcessIdentities::Application> ProcProcessIdentities::application(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QStringList folders = m_applicationFolders();
    for (const QString& id : ProcessLaunchScope::desktopIds(record(pid, "cgroup")))
        if (auto found = entry(id, folders))
            return found;
    if (auto launched = launchedFrom(pid, folders))
        return launched;
    const auto running = process(pid);
    if (!running || !running->executablePath)
        return std::nullopt;
    const QString executable = QFileInfo(*running->executablePath).fileName();
    if (const auto identity = AppIdentity::of({{}, {}, executable}, folders))
        return entry(identity->id, folders);
    return std::nullopt;
}

std::optional<ProcessIdentities::Application> ProcProcessIdentities::launchedFrom(qint32 pid,
                                                                                 const QStringList& folders) const
{
    // Children inherit the launch entries; only the launched process itself
    // is named by them.
    const QByteArray environment = record(pid, "environ");
    const auto launchedPid = ProcessEnvironmentRecord::value(environment, "GIO_LAUNCHED_DESKTOP_FILE_PID");
    const auto file = ProcessEnvironmentRecord::value(environment, "GIO_LAUNCHED_DESKTOP_FILE");
    if (!launchedPid || !file || *launchedPid != QByteArray::number(pid))
        return std::nullopt;
    const QString path = QString::fromUtf8(*file);
    if (!path.endsWith(QLatin1String(".desktop")) || !liesUnder(path, folders))
        return std::nullopt;
    return entryAt(path);
}

std::optional<ProcessIdentities::Application> ProcProcessIdentities::entry(const QString& desktopId,
                                                                          const QStringList& folders)
{
    if (desktopId.isEmpty() || desktopId.contains(u'/') || desktopId.startsWith(u'.'))
        return std::nullopt;
    for (const QString& folder : folders) {
        const QString path = folder + u'/' + desktopId + QStringLiteral(".desktop");
        if (QFileInfo(path).isFile())
            return entryAt(path);
    }
    return std::nullopt;
}

std::optional<ProcessIdentities::Application> ProcProcessIdentities::entryAt(const QString& desktopFile)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData());
    if (!info)
        return std::nullopt;
    QString id = QFileInfo(desktopFile).fileName();
    id.chop(int(qstrlen(".desktop")));
    Application result{id, QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info))), iconOfAppInfo(G_APP_INFO(info))};
    g_object_unref(info);
    return result;
}

} // namespace Platform::Linux
