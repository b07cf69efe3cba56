#pragma once

#include "Core/Readings/Processes/EnergyUser.h"

#include <QHash>
#include <QList>

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class ApplicationProcesses;
}

namespace Core {

// Finds the regular apps that used the most CPU since the previous read.
// Intervals are measured on a monotonic clock, so a change of the wall
// clock cannot distort the fractions.
class ProcessEnergyReader {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr double leastFraction = 0.02;

    explicit ProcessEnergyReader(Platform::ApplicationProcesses& processes, Clock clock = &std::chrono::steady_clock::now);

    // At most `limit` apps using at least 2 % of one core, busiest first;
    // the first call only records times.
    QList<EnergyUser> read(int limit);

private:
    Platform::ApplicationProcesses& m_processes;
    Clock m_clock;
    QHash<qint32, quint64> m_previousTimes;
    std::optional<std::chrono::steady_clock::time_point> m_lastSample;
};

} // namespace Core
