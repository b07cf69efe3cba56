#pragma once

#include <optional>

namespace Core {

// The CPU's and GPU's power over one interval, in watts; absent when there
// is no figure.
struct PowerReadings {
    std::optional<double> cpu;
    std::optional<double> gpu;

    bool operator==(const PowerReadings&) const = default;
};

} // namespace Core
