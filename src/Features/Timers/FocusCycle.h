#pragma once

namespace Features::Timers {

// Work stretches counted towards the next long break, within one day.
struct FocusCycle {
    int completed = 0;
    double lastWorkEnd = 0;

    bool operator==(const FocusCycle&) const = default;
};

} // namespace Features::Timers
