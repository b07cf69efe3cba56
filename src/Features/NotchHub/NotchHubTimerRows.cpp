#include "Features/NotchHub/NotchHubTimerRows.h"

#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerState.h"

#include <algorithm>

namespace Features::NotchHub {

namespace {

// A paused timer counts with its stored rest exactly, even below 0.
double notchRowRemaining(const std::optional<double>& endDate, const std::optional<double>& pausedRemaining, double now)
{
    if (pausedRemaining)
        return *pausedRemaining;
    if (endDate)
        return std::max(0.0, *endDate - now);
    return 0;
}

} // namespace

QList<NotchHubTimerRows::Row> NotchHubTimerRows::rows(const Timers::TimerState& state, double now)
{
    using Timers::TimerFormat;
    QList<Timers::CountdownTimer> countdowns = state.timers;
    std::stable_sort(countdowns.begin(), countdowns.end(), [now](const auto& a, const auto& b) {
        return notchRowRemaining(a.endDate, a.pausedRemaining, now) < notchRowRemaining(b.endDate, b.pausedRemaining, now);
    });
    QList<Row> rows;
    for (const Timers::CountdownTimer& countdown : countdowns) {
        const double left = std::max(0.0, notchRowRemaining(countdown.endDate, countdown.pausedRemaining, now));
        rows.append({countdown.id.toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("timer"), countdown.title(),
                     TimerFormat::clock(left), countdown.pausedRemaining.has_value()});
    }
    if (const std::optional<Timers::FocusSession>& focus = state.focus) {
        Row row{QStringLiteral("focus"), QStringLiteral("cup.and.saucer.fill"), {}, {}, focus->pausedRemaining.has_value()};
        switch (focus->phase) {
        case Timers::FocusPhase::work:
            row.title = QStringLiteral("Focus");
            row.symbol = QStringLiteral("brain.head.profile");
            break;
        case Timers::FocusPhase::rest:
            row.title = QStringLiteral("Break");
            break;
        case Timers::FocusPhase::longRest:
            row.title = QStringLiteral("Long break");
            break;
        }
        row.time = TimerFormat::clock(std::max(0.0, notchRowRemaining(focus->endDate, focus->pausedRemaining, now)));
        rows.append(row);
    }
    if (!state.stopwatch.isIdle()) {
        double elapsed = state.stopwatch.accumulated;
        if (state.stopwatch.startedAt)
            elapsed += std::max(0.0, now - *state.stopwatch.startedAt);
        rows.append({QStringLiteral("stopwatch"), QStringLiteral("stopwatch"), QStringLiteral("Stopwatch"),
                     TimerFormat::stopwatch(elapsed), !state.stopwatch.isRunning()});
    }
    if (rows.size() > mostRows)
        rows.resize(mostRows);
    return rows;
}

} // namespace Features::NotchHub
