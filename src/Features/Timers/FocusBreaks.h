#pragma once

namespace Features::Timers {

// The break rules a new focus session starts with, from the settings.
struct FocusBreaks {
    int breakMinutes = 5;
    int longBreakMinutes = 15;
    // 0: no long breaks.
    int longBreakEvery = 4;
};

} // namespace Features::Timers
