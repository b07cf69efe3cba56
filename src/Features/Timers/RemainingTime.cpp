#include "Features/Timers/RemainingTime.h"

#include <algorithm>

namespace Features::Timers {

double remainingTime(const std::optional<double>& endDate, const std::optional<double>& pausedRemaining, double at)
{
    if (pausedRemaining)
        return *pausedRemaining;
    if (endDate)
        return std::max(0.0, *endDate - at);
    return 0;
}

} // namespace Features::Timers
