#include "Features/Timers/RunningTimerLines.h"

#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerState.h"

#include <algorithm>

namespace Features::Timers {

namespace {

// A paused timer counts with its stored rest exactly, even below 0.
double runningLineRemaining(const std::optional<double>& endDate, const std::optional<double>& pausedRemaining, double now)
{
    if (pausedRemaining)
        return *pausedRemaining;
    if (endDate)
        return std::max(0.0, *endDate - now);
    return 0;
}

} // namespace

QList<Shell::RunningTimers::Line> RunningTimerLines::lines(const TimerState& state, double now, int most)
{
    using Line = Shell::RunningTimers::Line;
    QList<CountdownTimer> countdowns = state.timers;
    std::stable_sort(countdowns.begin(), countdowns.end(), [now](const auto& a, const auto& b) {
        return runningLineRemaining(a.endDate, a.pausedRemaining, now) < runningLineRemaining(b.endDate, b.pausedRemaining, now);
    });
    QList<Line> rows;
    for (const CountdownTimer& countdown : countdowns) {
        const double left = std::max(0.0, runningLineRemaining(countdown.endDate, countdown.pausedRemaining, now));
        rows.append({countdown.id.toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("timer"), countdown.title(),
                     TimerFormat::clock(left), countdown.pausedRemaining.has_value()});
    }
    if (const std::optional<FocusSession>& focus = state.focus) {
        Line row{QStringLiteral("focus"), QStringLiteral("cup.and.saucer.fill"), {}, {}, focus->pausedRemaining.has_value()};
        switch (focus->phase) {
        case FocusPhase::work:
            row.title = QStringLiteral("Focus");
            row.symbol = QStringLiteral("brain.head.profile");
            break;
        case FocusPhase::rest:
            row.title = QStringLiteral("Break");
            break;
        case FocusPhase::longRest:
            row.title = QStringLiteral("Long break");
            break;
        }
        row.time = TimerFormat::clock(std::max(0.0, runningLineRemaining(focus->endDate, focus->pausedRemaining, now)));
        rows.append(row);
    }
    if (!state.stopwatch.isIdle()) {
        double elapsed = state.stopwatch.accumulated;
        if (state.stopwatch.startedAt)
            elapsed += std::max(0.0, now - *state.stopwatch.startedAt);
        rows.append({QStringLiteral("stopwatch"), QStringLiteral("stopwatch"), QStringLiteral("Stopwatch"),
                     TimerFormat::stopwatch(elapsed), !state.stopwatch.isRunning()});
    }
    if (rows.size() > most)
        rows.resize(std::max(0, most));
    return rows;
}

} // namespace Features::Timers
