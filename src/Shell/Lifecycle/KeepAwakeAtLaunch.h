#pragma once

#include <optional>

namespace Shell {

// How long keep-awake lasts when it starts with the application: clamped to
// a minute to a day, or until switched off when no positive duration is
// stored. Nothing when it does not start at launch.
struct KeepAwakeAtLaunch {
    std::optional<double> seconds;

    static std::optional<KeepAwakeAtLaunch> request(bool startsAtLaunch, double storedDuration);
    bool operator==(const KeepAwakeAtLaunch&) const = default;
};

} // namespace Shell
