#include "Platform/Applications/ProcAppProcesses.h"

#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"
#include "Platform/Hardware/Processes/ProcessLaunchScope.h"

#include <QDir>
#include <QFile>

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

bool ProcAppProcesses::anyRuns(const QString& desktopId, const QString& appImage)
{
    const QByteArray appImagePath = QFile::encodeName(appImage);
    const QStringList pids = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        if (!pid.front().isDigit())
            continue;
        const QString folder = m_procRoot + QLatin1Char('/') + pid;
        if (!desktopId.isEmpty() && ProcessLaunchScope::desktopIds(processRecord(folder + QStringLiteral("/cgroup"))).contains(desktopId))
            return true;
        if (!appImage.isEmpty()
            && ProcessEnvironmentRecord::value(processRecord(folder + QStringLiteral("/environ")), "APPIMAGE") == appImagePath)
            return true;
    }
    return false;
}

} // namespace Platform::Linux
