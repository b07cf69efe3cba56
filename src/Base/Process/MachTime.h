#pragma once

#include <cstdint>

namespace Base {

// Converts the kernel's per-process CPU time counters into nanoseconds. On
// Linux those counters are clock ticks of USER_HZ, so the tick-to-nanosecond
// ratio is 10^9 / CLK_TCK, read once per process.
class MachTime {
public:
    struct Timebase {
        uint32_t numer = 1;
        uint32_t denom = 1;
        bool operator==(const Timebase&) const = default;
    };

    // 1/1 when the tick rate cannot be read.
    static Timebase timebase();

    static uint64_t nanoseconds(uint64_t ticks);
    // Divides before multiplying, so large tick counts do not overflow.
    static uint64_t nanoseconds(uint64_t ticks, Timebase timebase);
};

} // namespace Base
