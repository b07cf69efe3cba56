#pragma once

#include <optional>

namespace Features::Timers {

// Seconds left of a countdown or focus phase: the stored rest while paused,
// else until the end, never below 0; 0 with neither.
double remainingTime(const std::optional<double>& endDate, const std::optional<double>& pausedRemaining, double at);

} // namespace Features::Timers
