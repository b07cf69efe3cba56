#pragma once

#include "Platform/Hardware/SwapUsage.h"

#include <optional>

namespace Platform {

// One memory reading, in bytes: `used` is the total less what the kernel
// counts available, as `free` has it (`app` + `wired` + `compressed` where
// the kernel gives no such count); `total` is 0 when the installed memory
// cannot be read.
struct MemoryUsage {
    enum class Pressure { normal, caution, critical };

    quint64 used = 0;
    quint64 app = 0;
    quint64 wired = 0;
    quint64 compressed = 0;
    quint64 total = 0;
    Pressure pressure = Pressure::normal;
    std::optional<SwapUsage> swap;

    bool operator==(const MemoryUsage&) const = default;
};

} // namespace Platform
