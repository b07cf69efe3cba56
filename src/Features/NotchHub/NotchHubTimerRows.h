#pragma once

#include <QList>
#include <QString>

namespace Features::Timers {
struct TimerState;
}

namespace Features::NotchHub {

// The open pill's timer rows: countdowns by time left, then the focus
// session, then the stopwatch; at most three, countdowns first. Pure; every
// clock text comes from TimerFormat.
class NotchHubTimerRows {
public:
    struct Row {
        // A countdown's identifier, "focus" or "stopwatch": kept across redraws.
        QString id;
        QString symbol;
        QString title;
        QString time;
        bool isPaused = false;

        bool operator==(const Row&) const = default;
    };

    static constexpr int mostRows = 3;

    // `now` in seconds since 1970, as the timer service keeps it.
    static QList<Row> rows(const Timers::TimerState& state, double now);
};

} // namespace Features::NotchHub
