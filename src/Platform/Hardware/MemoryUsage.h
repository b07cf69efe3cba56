#pragma once

#include "Platform/Hardware/SwapUsage.h"

#include <optional>

namespace Platform {

// One memory reading, in bytes: `used` is `app` + `wired` + `compressed`;
// `total` is 0 when the installed memory cannot be read.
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
