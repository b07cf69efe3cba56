#include "Base/Process/MachTime.h"

#include <numeric>

#include <unistd.h>

namespace Base {

namespace {

MachTime::Timebase readTimebase()
{
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return {};
    const uint64_t perSecond = 1'000'000'000;
    const uint64_t divisor = std::gcd(perSecond, uint64_t(ticksPerSecond));
    const uint64_t numer = perSecond / divisor;
    const uint64_t denom = uint64_t(ticksPerSecond) / divisor;
    if (numer > UINT32_MAX || denom > UINT32_MAX)
        return {};
    return {uint32_t(numer), uint32_t(denom)};
}

} // namespace

MachTime::Timebase MachTime::timebase()
{
    static const Timebase value = readTimebase();
    return value;
}

uint64_t MachTime::nanoseconds(uint64_t ticks)
{
    return nanoseconds(ticks, timebase());
}

uint64_t MachTime::nanoseconds(uint64_t ticks, Timebase timebase)
{
    const uint64_t numer = timebase.numer;
    const uint64_t denom = timebase.denom == 0 ? 1 : timebase.denom;
    return numer * (ticks / denom) + numer * (ticks % denom) / denom;
}

} // namespace Base
