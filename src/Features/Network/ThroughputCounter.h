#pragma once

#include "Features/Network/NetworkSample.h"
#include "Platform/Network/Interfaces/InterfaceCounters.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Features::Network {

// Turns successive counter readings of the primary interface into rates and
// byte deltas: no rate across an interface change, an outage or a reset; one
// 32-bit wrap tolerated within a plausible rate.
class ThroughputCounter {
public:
    // What one sample publishes.
    struct Step {
        // Absent when the rates stay as they were (no time passed).
        std::optional<NetworkSample> rates;
        std::optional<QString> interfaceName;
        uint64_t receivedDelta = 0;
        uint64_t sentDelta = 0;
        bool appendsHistory = true;
        bool operator==(const Step&) const = default;
    };

    static constexpr double plausibleBytesPerSecond = 1'250'000'000.0; // 10 Gbit/s

    // `now` in seconds on a monotonic clock.
    Step sample(const std::optional<QString>& interface, const std::optional<Platform::InterfaceCounters>& counters, double now);
    void reset();

    static uint64_t delta(uint64_t from, uint64_t to, double elapsed);

private:
    std::optional<Platform::InterfaceCounters> m_lastCounters;
    std::optional<QString> m_lastInterface;
    std::optional<double> m_lastSampleTime;
};

} // namespace Features::Network
