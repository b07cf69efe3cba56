#pragma once

#include <QList>

#include <optional>

namespace Features::Timers {

// The one stopwatch. Laps are running splits: the total elapsed at each lap.
struct Stopwatch {
    std::optional<double> startedAt;
    double accumulated = 0;
    QList<double> laps;

    bool isRunning() const { return startedAt.has_value(); }
    bool isIdle() const { return !isRunning() && accumulated == 0 && laps.isEmpty(); }
    double elapsed(double at) const;
    // Each lap's own length.
    QList<double> lapDurations() const;

    void start(double at);
    void pause(double at);
    void lap(double at);

    bool operator==(const Stopwatch&) const = default;
};

} // namespace Features::Timers
