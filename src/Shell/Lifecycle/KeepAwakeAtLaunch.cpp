#include "Shell/Lifecycle/KeepAwakeAtLaunch.h"

#include <algorithm>

namespace Shell {

std::optional<KeepAwakeAtLaunch> KeepAwakeAtLaunch::request(bool startsAtLaunch, double storedDuration)
{
    constexpr double shortest = 60;
    constexpr double longest = 86400;
    if (!startsAtLaunch)
        return std::nullopt;
    if (storedDuration > 0)
        return KeepAwakeAtLaunch{std::clamp(storedDuration, shortest, longest)};
    return KeepAwakeAtLaunch{std::nullopt};
}

} // namespace Shell
