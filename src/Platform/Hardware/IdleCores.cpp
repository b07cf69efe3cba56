#include "Platform/Hardware/IdleCores.h"

#include <algorithm>

namespace Platform {

std::optional<double> IdleCores::idleSince(const Mark& start)
{
    const std::optional<Mark> now = mark();
    return now ? idleBetween(start, *now) : std::nullopt;
}

std::optional<double> IdleCores::idleBetween(const Mark& from, const Mark& to)
{
    const std::optional<double> busy = CPUTicks::usage(from.ticks, to.ticks);
    if (!busy || to.cores <= 0)
        return std::nullopt;
    return (1.0 - *busy) * std::min(from.cores, to.cores);
}

} // namespace Platform
