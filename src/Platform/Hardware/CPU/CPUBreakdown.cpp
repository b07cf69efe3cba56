#include "Platform/Hardware/CPU/CPUBreakdown.h"

#include "Platform/Hardware/CPU/CPUTicks.h"

#include <algorithm>

namespace Platform {

namespace {

unsigned __int128 summedTicks(const CPUTicks& ticks)
{
    return static_cast<unsigned __int128>(ticks.user) + ticks.system + ticks.idle + ticks.nice;
}

double fractionOf(quint64 change, double total)
{
    return std::clamp(double(change) / total, 0.0, 1.0);
}

} // namespace

std::optional<double> CPUBreakdown::totalChange(const CPUTicks& earlier, const CPUTicks& later)
{
    const unsigned __int128 before = summedTicks(earlier);
    const unsigned __int128 after = summedTicks(later);
    if (after <= before)
        return std::nullopt;
    return double(after - before);
}

std::optional<CPUBreakdown> CPUBreakdown::between(const CPUTicks& earlier, const CPUTicks& later)
{
    const std::optional<double> total = totalChange(earlier, later);
    if (!total)
        return std::nullopt;
    // Each increase wraps like its counter.
    return CPUBreakdown{fractionOf((later.user - earlier.user) + (later.nice - earlier.nice), *total),
                        fractionOf(later.system - earlier.system, *total), fractionOf(later.idle - earlier.idle, *total)};
}

} // namespace Platform
