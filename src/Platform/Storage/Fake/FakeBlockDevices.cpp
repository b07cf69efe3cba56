#include "Platform/Storage/Fake/FakeBlockDevices.h"

namespace Platform::Fake {

std::optional<BlockDevices::Counters> FakeBlockDevices::counters(const QString& deviceName)
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_counters.constFind(deviceName);
    return found == m_counters.cend() ? std::nullopt : std::optional(*found);
}

QString FakeBlockDevices::driveName(const QString& deviceName)
{
    const QMutexLocker lock(&m_mutex);
    return m_drives.value(deviceName, deviceName);
}

void FakeBlockDevices::setDrive(const QString& deviceName, const QString& driveName)
{
    const QMutexLocker lock(&m_mutex);
    m_drives.insert(deviceName, driveName);
}

} // namespace Platform::Fake
