#include "Features/Timers/TimerHomeTile.h"

#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerState.h"

#include <algorithm>

namespace Features::Timers {

Shell::HomeLines::TimerLine TimerHomeTile::line(const TimerState& state, double now)
{
    Shell::HomeLines::TimerLine line;
    line.countdowns = int(state.timers.size());
    std::optional<double> nearest;
    for (const CountdownTimer& timer : state.timers) {
        if (timer.pausedRemaining)
            continue;
        const double left = timer.remaining(now);
        nearest = nearest ? std::min(*nearest, left) : left;
    }
    if (nearest)
        line.nearestRunning = TimerFormat::clock(*nearest);
    if (state.focus)
        line.focus = std::pair(state.focus->phase == FocusPhase::work, TimerFormat::clock(state.focus->remaining(now)));
    if (state.stopwatch.isRunning())
        line.stopwatch = TimerFormat::clock(state.stopwatch.elapsed(now));
    return line;
}

Shell::PanelTileState TimerHomeTile::state(const TimerState& state, double now)
{
    std::optional<Core::Tint> tint;
    if (state.focus) {
        if (!state.focus->pausedRemaining) {
            switch (state.focus->phase) {
            case FocusPhase::work: tint = Core::Tint::orange; break;
            case FocusPhase::rest: tint = Core::Tint::green; break;
            case FocusPhase::longRest: tint = Core::Tint::teal; break;
            }
        }
    } else if (std::any_of(state.timers.begin(), state.timers.end(), [](const CountdownTimer& timer) { return !timer.pausedRemaining; })) {
        tint = Core::Tint::blue;
    }
    return {Shell::HomeLines::timer(line(state, now)), state.hasActivity(), tint};
}

} // namespace Features::Timers
