#include "Platform/System/LinuxApplicationLocationFacts.h"

#include "Platform/Storage/MountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace Platform::Linux {

namespace {

// The mount point in /proc/self/mountinfo whose device is `device`, the
// longest one holding `path` when several share it (bind mounts).
QString mountPointOf(const QString& path, dev_t device)
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files in /proc report no size, so read them whole rather than up to an end.
    QString best;
    for (const MountTable::Mount& mount : MountTable::parse(file.readAll()).mounts) {
        if (makedev(mount.major, mount.minor) != device)
            continue;
        const QString& candidate = mount.mountPoint;
        const bool holds = path == candidate || candidate == QLatin1String("/")
                        || path.startsWith(candidate + QLatin1Char('/'));
        if (holds && candidate.size() > best.size())
            best = candidate;
    }
    return best;
}

} // namespace

QString LinuxApplicationLocationFacts::executablePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString LinuxApplicationLocationFacts::homeFolder()
{
    return QDir::homePath();
}

QString LinuxApplicationLocationFacts::downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

std::optional<ApplicationLocationFacts::Volume> LinuxApplicationLocationFacts::volume(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct statvfs volumeStatus {};
    struct stat fileStatus {};
    if (::statvfs(encoded.constData(), &volumeStatus) != 0 || ::stat(encoded.constData(), &fileStatus) != 0)
        return std::nullopt;
    const QString mountPoint = mountPointOf(path, fileStatus.st_dev);
    if (mountPoint.isEmpty())
        return std::nullopt;
    return Volume{(volumeStatus.f_flag & ST_RDONLY) != 0, mountPoint};
}

bool LinuxApplicationLocationFacts::fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace Platform::Linux
