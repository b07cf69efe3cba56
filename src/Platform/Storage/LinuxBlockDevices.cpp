#include "Platform/Storage/LinuxBlockDevices.h"

#include "Platform/Storage/BlockDeviceStat.h"

#include <QFile>
#include <QFileInfo>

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
    const QString folder = QFileInfo(m_root + QStringLiteral("/sys/class/block/") + deviceName).canonicalFilePath();
    if (folder.isEmpty() || !QFile::exists(folder + QStringLiteral("/partition")))
        return deviceName;
    return QFileInfo(QFileInfo(folder).path()).fileName();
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

} // namespace Platform::Linux
