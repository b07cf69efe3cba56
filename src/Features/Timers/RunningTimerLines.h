#pragma once

#include "Shell/Services/RunningTimers.h"

#include <QList>

namespace Features::Timers {

struct TimerState;

// The lines a glance at the timers shows (the open notch hub): countdowns
// by time left, then the focus session, then the stopwatch. Pure; every
// clock text comes from TimerFormat.
class RunningTimerLines {
public:
    // `now` in seconds since 1970, as the timer service keeps it; at most
    // `most` lines, countdowns first.
    static QList<Shell::RunningTimers::Line> lines(const TimerState& state, double now, int most);
};

} // namespace Features::Timers
