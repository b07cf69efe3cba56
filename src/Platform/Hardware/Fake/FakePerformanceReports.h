#pragma once

#include "Platform/Hardware/CPU/PerformanceReports.h"

#include <QMutex>

namespace Platform::Fake {

// Channels whose counts the test sets; available once it has a channel.
class FakePerformanceReports : public PerformanceReports {
public:
    bool isAvailable() override;
    QList<Channel> channels(const QString& group, const std::optional<QString>& subgroup) override;
    std::optional<QList<Reading>> sample(const QList<Channel>& channels) override;

    // Adds the reading's channel, or replaces the counts it gives from now on.
    void setReading(const Reading& reading);
    // While set, every sample fails.
    void setSamplingFails(bool fails);

private:
    QMutex m_mutex;
    QList<Reading> m_readings;
    bool m_samplingFails = false;
};

} // namespace Platform::Fake
