#include "Platform/Hardware/CPU/CPUTicks.h"

#include "Platform/Hardware/CPU/CPUBreakdown.h"

#include <algorithm>

namespace Platform {

std::optional<double> CPUTicks::usage(const CPUTicks& from, const CPUTicks& to)
{
    const std::optional<double> total = CPUBreakdown::totalChange(from, to);
    if (!total)
        return std::nullopt;
    const double idle = double(to.idle - from.idle);
    return std::clamp((*total - idle) / *total, 0.0, 1.0);
}

} // namespace Platform
