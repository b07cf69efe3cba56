#pragma once

#include <optional>

namespace Features::Timers {

struct TimerState;

// Whether a change began or ended a work stretch, by the phases alone.
enum class FocusTransition { workStarted, workEnded };

std::optional<FocusTransition> focusTransitionBetween(const TimerState& before, const TimerState& after);

} // namespace Features::Timers
