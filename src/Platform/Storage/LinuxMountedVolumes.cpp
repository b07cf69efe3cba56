#include "Platform/Storage/LinuxMountedVolumes.h"

#include "Base/Files/SmallFile.h"
#include "Platform/Storage/MountTable.h"
#include "Platform/Storage/UdevDeviceData.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <limits>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

QString loginName()
{
    const struct passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString formatDescription(const QString& type)
{
    static const QHash<QString, QString> descriptions{{"ext2", "Ext2"}, {"ext3", "Ext3"}, {"ext4", "Ext4"},
        {"xfs", "XFS"}, {"btrfs", "Btrfs"}, {"vfat", "FAT"}, {"exfat", "ExFAT"}, {"ntfs", "NTFS"}, {"ntfs3", "NTFS"},
        {"f2fs", "F2FS"}, {"hfsplus", "Mac OS Extended"}, {"iso9660", "ISO 9660"}, {"udf", "UDF"}, {"jfs", "JFS"},
        {"reiserfs", "ReiserFS"}, {"zfs", "ZFS"}};
    return descriptions.value(type, type);
}

QByteArray readFile(const QString& path)
{
    return Base::SmallFile::read(path, 1 << 20).value_or(QByteArray());
}

qint64 blocksAsBytes(unsigned long long blocks, unsigned long long blockSize)
{
    if (blockSize != 0 && blocks > qulonglong(std::numeric_limits<qint64>::max()) / blockSize)
        return std::numeric_limits<qint64>::max();
    return qint64(blocks * blockSize);
}

} // namespace

LinuxMountedVolumes::LinuxMountedVolumes(QString root, QString userName, SpaceReader space)
    : m_root(std::move(root))
    , m_userName(userName.isEmpty() ? loginName() : std::move(userName))
    , m_space(space ? std::move(space) : SpaceReader(&LinuxMountedVolumes::statFileSystem))
    , m_mountInfo(m_root + QStringLiteral("/proc/self/mountinfo"), 1 << 20)
{
}

std::optional<LinuxMountedVolumes::Space> LinuxMountedVolumes::statFileSystem(const QString& mountPoint)
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(mountPoint).constData(), &status) != 0)
        return std::nullopt;
    return Space{blocksAsBytes(status.f_blocks, status.f_frsize), blocksAsBytes(status.f_bavail, status.f_frsize)};
}

QByteArray LinuxMountedVolumes::read(const QString& systemPath) const
{
    return readFile(m_root + systemPath);
}

LinuxMountedVolumes::DeviceFacts LinuxMountedVolumes::deviceFacts(const QString& device)
{
    if (const auto known = m_facts.constFind(device); known != m_facts.cend())
        return *known;
    // The kernel's own name survives /dev/root and /dev/mapper links.
    const QString deviceFolder = QFileInfo(m_root + QStringLiteral("/sys/dev/block/") + device).canonicalFilePath();
    const bool isPartition = !deviceFolder.isEmpty() && QFile::exists(deviceFolder + QStringLiteral("/partition"));
    const QString driveFolder = isPartition ? QFileInfo(deviceFolder).path() : deviceFolder;
    const DeviceFacts facts{QFileInfo(deviceFolder).fileName(),
        !driveFolder.isEmpty() && readFile(driveFolder + QStringLiteral("/removable")).trimmed() == "1"};
    m_facts.insert(device, facts);
    return facts;
}

QList<MountedVolumes::Volume> LinuxMountedVolumes::current()
{
    QList<Volume> volumes;
    const QMutexLocker locked(&m_factsLock);
    if (m_mountInfo.mayHaveChanged() || m_factsTable.isEmpty()) {
        const QByteArray mountInfo = m_mountInfo.read().value_or(QByteArrayView()).toByteArray();
        // A device number may name another device once its mount has gone.
        if (mountInfo != m_factsTable || m_factsTable.isEmpty()) {
            m_facts.clear();
            m_factsTable = mountInfo;
            m_diskMounts = MountTable::parse(mountInfo).diskMounts(m_userName);
        }
    }
    for (const MountTable::Mount& mount : std::as_const(m_diskMounts)) {
        const QString device = QString::number(mount.major) + u':' + QString::number(mount.minor);
        const DeviceFacts facts = deviceFacts(device);
        const UdevDeviceData udev = UdevDeviceData::parse(read(QStringLiteral("/run/udev/data/b") + device));
        Volume volume;
        volume.mountPoint = mount.mountPoint;
        volume.deviceName = facts.kernelName.isEmpty() ? mount.source.mid(5) : facts.kernelName;
        if (const QString label = udev.label(); !label.isEmpty())
            volume.name = label;
        volume.format = formatDescription(mount.type);
        volume.isEjectable = facts.isRemovable || udev.property(QStringLiteral("ID_BUS")) == QStringLiteral("usb");
        volume.isInternal = !*volume.isEjectable;
        volume.isBrowsable = true;
        if (const auto space = m_space(mount.mountPoint)) {
            volume.totalBytes = space->total;
            volume.availableBytes = space->available;
        }
        volumes.append(volume);
    }
    return volumes;
}

} // namespace Platform::Linux
