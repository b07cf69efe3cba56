#pragma once

#include <optional>

namespace Platform {

struct CPUTicks;

// User (with nice), system and idle fractions of one interval, each 0...1.
struct CPUBreakdown {
    double user = 0;
    double system = 0;
    double idle = 0;

    bool operator==(const CPUBreakdown&) const = default;

    static std::optional<CPUBreakdown> between(const CPUTicks& earlier, const CPUTicks& later);
    // How far the summed counters moved, summed without overflow; nothing
    // unless the later total is greater.
    static std::optional<double> totalChange(const CPUTicks& earlier, const CPUTicks& later);
};

} // namespace Platform
