#pragma once

namespace Features::Timers {

// One day of the focus week: its start, the stretches and seconds worked.
struct FocusDay {
    double day = 0;
    int count = 0;
    double seconds = 0;

    bool operator==(const FocusDay&) const = default;
};

} // namespace Features::Timers
