#include "Features/Timers/FocusTransition.h"

#include "Features/Timers/TimerState.h"

namespace Features::Timers {

std::optional<FocusTransition> focusTransitionBetween(const TimerState& before, const TimerState& after)
{
    const bool workedBefore = before.focus && before.focus->phase == FocusPhase::work;
    const bool worksAfter = after.focus && after.focus->phase == FocusPhase::work;
    if (!workedBefore && worksAfter)
        return FocusTransition::workStarted;
    if (workedBefore && !worksAfter)
        return FocusTransition::workEnded;
    return std::nullopt;
}

} // namespace Features::Timers
