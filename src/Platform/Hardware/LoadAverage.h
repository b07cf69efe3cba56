#pragma once

namespace Platform {

// The 1-, 5- and 15-minute load averages and the active processor count
// they are scaled by.
struct LoadAverage {
    double oneMinute = 0;
    double fiveMinutes = 0;
    double fifteenMinutes = 0;
    int coreCount = 0;

    bool operator==(const LoadAverage&) const = default;
};

} // namespace Platform
