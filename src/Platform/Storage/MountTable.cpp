#include "Platform/Storage/MountTable.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace Platform {

namespace {

// The kernel writes space, tab, newline and backslash in paths as octal escapes.
QString unescapedMountField(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype index = 0; index < field.size(); ++index) {
        const char character = field.at(index);
        if (character == '\\' && index + 3 < field.size()) {
            const QByteArray digits = field.mid(index + 1, 3);
            bool isOctal = digits.size() == 3;
            for (char digit : digits)
                isOctal = isOctal && digit >= '0' && digit <= '7';
            if (isOctal) {
                bytes.append(char(digits.toInt(nullptr, 8)));
                index += 3;
                continue;
            }
        }
        bytes.append(character);
    }
    return QString::fromUtf8(bytes);
}

const QSet<QString>& localDiskTypes()
{
    static const QSet<QString> types{QStringLiteral("ext2"), QStringLiteral("ext3"), QStringLiteral("ext4"),
        QStringLiteral("xfs"), QStringLiteral("btrfs"), QStringLiteral("vfat"), QStringLiteral("exfat"),
        QStringLiteral("ntfs"), QStringLiteral("ntfs3"), QStringLiteral("fuseblk"), QStringLiteral("f2fs"),
        QStringLiteral("hfsplus"), QStringLiteral("iso9660"), QStringLiteral("udf"), QStringLiteral("jfs"),
        QStringLiteral("reiserfs"), QStringLiteral("zfs")};
    return types;
}

bool isBelow(const QString& path, const QString& folder)
{
    return path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == u'/';
}

bool isMountedOverLater(const QList<MountTable::Mount>& mounts, qsizetype index)
{
    return std::any_of(mounts.cbegin() + index + 1, mounts.cend(),
                       [&](const MountTable::Mount& later) { return later.mountPoint == mounts.at(index).mountPoint; });
}

} // namespace

MountTable MountTable::parse(const QByteArray& mountInfo)
{
    MountTable table;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 10 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = unescapedMountField(fields.at(4));
        if (!mountPoint.startsWith(u'/'))
            continue;
        const QList<QByteArray> device = fields.at(2).split(':');
        table.mounts.append({mountPoint, unescapedMountField(fields.at(separator + 1)),
            unescapedMountField(fields.at(separator + 2)), device.size() == 2 ? device.at(0).toUInt() : 0,
            device.size() == 2 ? device.at(1).toUInt() : 0});
    }
    return table;
}

QList<MountTable::Mount> MountTable::userVisibleMounts(const QString& userName) const
{
    QList<Mount> visible;
    const QStringList folders{QStringLiteral("/media/") + userName, QStringLiteral("/run/media/") + userName,
        QStringLiteral("/mnt")};
    for (const Mount& mount : mounts) {
        if (!localDiskTypes().contains(mount.type) || userName.isEmpty() || userName.contains(u'/'))
            continue;
        for (const QString& folder : folders) {
            if (isBelow(mount.mountPoint, folder)) {
                visible.append(mount);
                break;
            }
        }
    }
    return visible;
}

const MountTable::Mount* MountTable::mountHolding(const QString& path) const
{
    const Mount* holding = nullptr;
    for (const Mount& mount : mounts) {
        const bool holds = mount.mountPoint == QStringLiteral("/") || mount.mountPoint == path || isBelow(path, mount.mountPoint);
        // Later mounts over the same point hide earlier ones.
        if (holds && (!holding || mount.mountPoint.size() >= holding->mountPoint.size()))
            holding = &mount;
    }
    return holding;
}

QList<MountTable::Mount> MountTable::diskMounts(const QString& userName) const
{
    const QList<Mount> visible = userVisibleMounts(userName);
    QList<Mount> disks;
    QSet<QString> devices;
    for (qsizetype index = 0; index < mounts.size(); ++index) {
        const Mount& mount = mounts.at(index);
        const bool isSystemPlace = mount.mountPoint == QStringLiteral("/") || mount.mountPoint == QStringLiteral("/home");
        if (!mount.source.startsWith(QStringLiteral("/dev/")) || !localDiskTypes().contains(mount.type)
            || !(isSystemPlace || visible.contains(mount)))
            continue;
        const bool mountedOverLater = isMountedOverLater(mounts, index);
        const QString device = mount.source + u'|' + QString::number(mount.major) + u':' + QString::number(mount.minor);
        if (mountedOverLater || devices.contains(device))
            continue;
        devices.insert(device);
        disks.append(mount);
    }
    return disks;
}

QList<MountTable::Mount> MountTable::localMounts() const
{
    QList<Mount> local;
    for (qsizetype index = 0; index < mounts.size(); ++index) {
        const Mount& mount = mounts.at(index);
        const bool isLocal = localDiskTypes().contains(mount.type) || mount.type == QStringLiteral("tmpfs");
        if (isLocal && !isMountedOverLater(mounts, index))
            local.append(mount);
    }
    return local;
}

bool MountTable::holdsLocally(const QString& path) const
{
    static const QSet<QString> memoryAndKernelTypes{QStringLiteral("tmpfs"), QStringLiteral("ramfs"),
        QStringLiteral("overlay"), QStringLiteral("squashfs"), QStringLiteral("devtmpfs"), QStringLiteral("proc"),
        QStringLiteral("sysfs")};
    // "/home/ada/../../mnt/nas" is on whatever holds /mnt/nas.
    const Mount* mount = mountHolding(QDir::cleanPath(path));
    // A disk served by a program of its own (ntfs-3g, exfat-fuse) answers
    // only while that program does.
    if (mount && mount->type == QStringLiteral("fuseblk"))
        return false;
    return !mount || localDiskTypes().contains(mount->type) || memoryAndKernelTypes.contains(mount->type);
}

} // namespace Platform
