#include "Platform/Storage/LinuxVolumeInfo.h"

#include "Platform/Storage/UdevDeviceData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

std::optional<QString> labelOfDevice(const QString& source)
{
    if (!source.startsWith(QStringLiteral("/dev/")))
        return std::nullopt;
    const QString device = QFileInfo(source).canonicalFilePath();
    const QDir labels(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo& link : labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!device.isEmpty() && link.canonicalFilePath() == device)
            return LinuxVolumeInfo::labelFromLinkName(link.fileName());
    }
    return std::nullopt;
}

} // namespace

Platform::MountTable LinuxVolumeInfo::mountTable() const
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Platform::MountTable::parse(file.readAll());
}

std::optional<VolumeInfo::Reading> LinuxVolumeInfo::read(const QString& path) const
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    Reading reading;
    reading.total = qint64(status.f_blocks) * qint64(status.f_frsize);
    reading.available = qint64(status.f_bavail) * qint64(status.f_frsize);
    const Platform::MountTable table = mountTable();
    if (const Platform::MountTable::Mount* mount = table.mountHolding(QDir::cleanPath(path)))
        reading.name = labelOfDevice(mount->source);
    return reading;
}

QString LinuxVolumeInfo::userName() const
{
    const struct passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString LinuxVolumeInfo::labelFromLinkName(const QString& linkName)
{
    return Platform::UdevDeviceData::decoded(linkName);
}

} // namespace Platform::Linux
