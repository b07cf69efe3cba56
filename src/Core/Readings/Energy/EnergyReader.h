#pragma once

#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Core/Readings/Energy/PowerReadings.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Core {

// The CPU's and GPU's power from the "Energy Model" counters: the energy
// spent since the previous read over the time between the two reads, timed
// on a monotonic clock. Used from one queue at a time.
class EnergyReader {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Nothing without the channels or a subscription to the group.
    static std::unique_ptr<EnergyReader> create(const Core::PerformanceChannels* channels,
                                                Clock clock = &std::chrono::steady_clock::now);

    // Both absent at the first call and whenever no delta can be had; a
    // channel's figure appears once it has reported energy.
    PowerReadings read();

    // Joules per count of a unit label (trimmed, any case); nothing for a
    // unit outside nJ, uJ/µJ, mJ and J.
    static std::optional<double> joulesPerCount(const QString& unit);

private:
    EnergyReader(Core::PerformanceChannels::Subscription subscription, Clock clock);

    Core::PerformanceChannels::Subscription m_subscription;
    Clock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_lastReadAt;
    QSet<QString> m_everReported;
};

} // namespace Core
