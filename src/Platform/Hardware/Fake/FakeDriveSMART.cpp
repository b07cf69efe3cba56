#include "Platform/Hardware/Fake/FakeDriveSMART.h"

namespace Platform::Fake {

namespace {

std::optional<CDiskSMARTData> lookUp(const QHash<QString, CDiskSMARTData>& reports, const QString& diskName)
{
    const auto found = reports.constFind(diskName);
    return found == reports.constEnd() ? std::nullopt : std::optional(*found);
}

} // namespace

std::optional<CDiskSMARTData> FakeDriveSMART::readNVMe(const QString& diskName)
{
    QMutexLocker locker(&m_mutex);
    return lookUp(m_nvme, diskName);
}

std::optional<CDiskSMARTData> FakeDriveSMART::readATA(const QString& diskName)
{
    QMutexLocker locker(&m_mutex);
    return lookUp(m_ata, diskName);
}

void FakeDriveSMART::setNVMe(const QString& diskName, const CDiskSMARTData& data)
{
    QMutexLocker locker(&m_mutex);
    m_nvme.insert(diskName, data);
}

void FakeDriveSMART::setATA(const QString& diskName, const CDiskSMARTData& data)
{
    QMutexLocker locker(&m_mutex);
    m_ata.insert(diskName, data);
}

} // namespace Platform::Fake
