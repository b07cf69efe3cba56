#pragma once

#include <QList>
#include <QString>

namespace Features::Timers {

struct Stopwatch;

// What the stopwatch card shows at a moment: the time, its two buttons by
// state (idle, running, stopped) and the five newest laps, newest first.
struct StopwatchFace {
    enum class Second { lap, reset };
    struct Lap {
        // Counted from the first lap.
        QString name;
        QString duration;

        bool operator==(const Lap&) const = default;
    };

    static constexpr int lapsShown = 5;

    QString elapsed;
    QString main;
    Second second = Second::reset;
    bool secondEnabled = false;
    QList<Lap> laps;

    QString secondText() const;

    static StopwatchFace of(const Stopwatch& stopwatch, double at);

    bool operator==(const StopwatchFace&) const = default;
};

} // namespace Features::Timers
