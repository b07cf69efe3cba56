#include "Platform/Applications/ProcAppProcesses.h"

#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"
#include "Platform/Hardware/Processes/ProcessLaunchScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform::Linux {

namespace {

constexpr qint64 processRecordLimit = 256 * 1024;

QByteArray processRecord(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(processRecordLimit) : QByteArray();
}

} // namespace

ProcAppProcesses::ProcAppProcesses(QString procRoot)
    : m_procRoot(std::move(procRoot))
{
}

QStringList ProcAppProcesses::processFolders() const
{
    QStringList pids = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    pids.removeIf([](const QString& pid) { return !pid.front().isDigit(); });
    return pids;
}

bool ProcAppProcesses::anyRuns(const QString& desktopId, const QString& appImage)
{
    const QByteArray appImagePath = QFile::encodeName(appImage);
    for (const QString& pid : processFolders()) {
        const QString folder = m_procRoot + QLatin1Char('/') + pid;
        if (!desktopId.isEmpty() && ProcessLaunchScope::desktopIds(processRecord(folder + QStringLiteral("/cgroup"))).contains(desktopId))
            return true;
        if (!appImage.isEmpty()
            && ProcessEnvironmentRecord::value(processRecord(folder + QStringLiteral("/environ")), "APPIMAGE") == appImagePath)
            return true;
    }
    return false;
}

QSet<QString> ProcAppProcesses::runningExecutables()
{
    QSet<QString> executables;
    for (const QString& pid : processFolders()) {
        // Empty for a process of someone else's, or one that just ended.
        const QString executable = QFile::symLinkTarget(m_procRoot + QLatin1Char('/') + pid + QStringLiteral("/exe"));
        if (!executable.isEmpty())
            executables.insert(QFileInfo(executable).fileName());
    }
    return executables;
}

bool ProcAppProcesses::exists(qint32 pid)
{
    return pid > 0 && QFileInfo::exists(m_procRoot + QLatin1Char('/') + QString::number(pid));
}

} // namespace Platform::Linux
