#pragma once

#include <cstdint>

namespace Platform {

// One reading of an interface's byte counters since it came up.
struct InterfaceCounters {
    uint64_t received = 0;
    uint64_t sent = 0;
    bool operator==(const InterfaceCounters&) const = default;
};

} // namespace Platform
