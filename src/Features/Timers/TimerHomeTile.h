#pragma once

#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"
#include "Shell/Panel/PanelTileState.h"

namespace Features::Timers {

struct TimerState;

// The Timer tile of the panel's home grid: its line, lit while anything is
// going on, tinted by a running focus phase or a running countdown.
class TimerHomeTile {
public:
    static Shell::HomeLines::TimerLine line(const TimerState& state, double now);
    static Shell::PanelTileState state(const TimerState& state, double now);
};

} // namespace Features::Timers
