#pragma once

#include "Features/Timers/CountdownTimer.h"

#include <optional>

namespace Features::Timers {

// What advancing the timers found on the way.
struct TimerEvent {
    enum class Kind { timerEnded, workEnded, breakEnded };

    Kind kind = Kind::timerEnded;
    double at = 0;
    std::optional<CountdownTimer> timer;
    int sessionsToday = 0;
    std::optional<double> longBreak;

    static TimerEvent timerEnded(CountdownTimer timer, double at);
    static TimerEvent workEnded(double at, int sessionsToday, std::optional<double> longBreak);
    static TimerEvent breakEnded(double at);

    QString sentence() const;

    bool operator==(const TimerEvent&) const = default;
};

} // namespace Features::Timers
