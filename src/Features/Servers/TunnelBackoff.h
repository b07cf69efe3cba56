#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace Features::Servers {

// Seconds before trying a dropped forward again; the last repeats.
struct TunnelBackoff {
    static constexpr std::array<int, 5> delays{1, 2, 5, 10, 30};

    static int delay(int attempt)
    {
        const std::size_t index = attempt < 0 ? 0 : std::min<std::size_t>(std::size_t(attempt), delays.size() - 1);
        return delays[index];
    }
};

} // namespace Features::Servers
