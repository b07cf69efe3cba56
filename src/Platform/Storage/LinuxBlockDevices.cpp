#include "Platform/Storage/LinuxBlockDevices.h"

#include "Platform/Storage/BlockDeviceStat.h"

#include <QFile>
#include <QFileInfo>

#include <sys/sysmacros.h>

namespace Platform::Linux {

namespace {

bool isKernelDeviceName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != QStringLiteral(".") && name != QStringLiteral("..");
}

} // namespace

LinuxBlockDevices::LinuxBlockDevices(QString root)
    : m_root(std::move(root))
{
}

QString LinuxBlockDevices::driveName(const QString& deviceName)
{
    if (!isKernelDeviceName(deviceName))
        return deviceName;
    const QMutexLocker locked(&m_drivesLock);
    if (const auto known = m_drives.constFind(deviceName); known != m_drives.cend())
        return *known;
    const QString folder = QFileInfo(m_root + QStringLiteral("/sys/class/block/") + deviceName).canonicalFilePath();
    if (folder.isEmpty())
        return deviceName;
    const QString drive = QFile::exists(folder + QStringLiteral("/partition")) ? QFileInfo(QFileInfo(folder).path()).fileName() : deviceName;
    m_drives.insert(deviceName, drive);
    return drive;
}

std::optional<BlockDevices::Counters> LinuxBlockDevices::counters(const QString& deviceName)
{
    if (!isKernelDeviceName(deviceName))
        return std::nullopt;
    QFile stat(m_root + QStringLiteral("/sys/block/") + driveName(deviceName) + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    return BlockDeviceStat::parse(stat.read(4096));
}

std::optional<bool> LinuxBlockDevices::isRotational(quint64 device)
{
    // A partition's folder has no queue of its own: its drive's is one up.
    const QString folder = m_root + QStringLiteral("/sys/dev/block/%1:%2").arg(::major(dev_t(device))).arg(::minor(dev_t(device)));
    for (const QString& queue : {folder + QStringLiteral("/queue/rotational"), folder + QStringLiteral("/../queue/rotational")}) {
        QFile rotational(queue);
        if (rotational.open(QIODevice::ReadOnly))
            return rotational.read(8).trimmed() == "1";
    }
    return std::nullopt;
}

} // namespace Platform::Linux
