#include "Platform/Hardware/Fake/FakePerformanceReports.h"

#include "Platform/Hardware/CPU/PerformanceChannelFilter.h"

namespace Platform::Fake {

bool FakePerformanceReports::isAvailable()
{
    QMutexLocker locker(&m_mutex);
    return !m_readings.isEmpty();
}

QList<PerformanceReports::Channel> FakePerformanceReports::channels(const QString& group,
                                                                    const std::optional<QString>& subgroup)
{
    QMutexLocker locker(&m_mutex);
    return PerformanceChannelFilter::channelsIn(m_readings, group, subgroup);
}

std::optional<QList<PerformanceReports::Reading>> FakePerformanceReports::sample(const QList<Channel>& channels)
{
    QMutexLocker locker(&m_mutex);
    if (m_samplingFails)
        return std::nullopt;
    QList<Reading> taken;
    for (const Reading* reading : PerformanceChannelFilter::requested(m_readings, channels))
        taken.append(*reading);
    if (taken.isEmpty())
        return std::nullopt;
    return taken;
}

void FakePerformanceReports::setReading(const Reading& reading)
{
    QMutexLocker locker(&m_mutex);
    for (Reading& existing : m_readings) {
        if (existing.channel == reading.channel) {
            existing = reading;
            return;
        }
    }
    m_readings.append(reading);
}

void FakePerformanceReports::setSamplingFails(bool fails)
{
    QMutexLocker locker(&m_mutex);
    m_samplingFails = fails;
}

} // namespace Platform::Fake
