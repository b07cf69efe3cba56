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
    const QString drive = driveName(deviceName);
    const QMutexLocker locked(&m_countersLock);
    KeptOpenFile& stat =
        m_counters.try_emplace(drive, m_root + QStringLiteral("/sys/block/") + drive + QStringLiteral("/stat"), 4096)
            .first->second;
    const std::optional<QByteArrayView> line = stat.read();
    if (!line)
        return std::nullopt;
    return BlockDeviceStat::parse(line->toByteArray());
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
