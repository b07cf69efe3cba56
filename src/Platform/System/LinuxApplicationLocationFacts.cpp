#include "Platform/System/LinuxApplicationLocationFacts.h"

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
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QString best;
    // Files in /proc report no size, so read them whole rather than up to an end.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> numbers = fields.at(2).split(':');
        if (numbers.size() != 2 || makedev(numbers.at(0).toUInt(), numbers.at(1).toUInt()) != device)
            continue;
        // Spaces and other odd characters in mount points are written as octal escapes.
        QByteArray point = fields.at(4);
        point.replace("\\040", " ").replace("\\011", "\t").replace("\\012", "\n").replace("\\134", "\\");
        const QString candidate = QFile::decodeName(point);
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
