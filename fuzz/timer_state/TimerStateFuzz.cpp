#include "FuzzTarget.h"

#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerStateJson.h"

#include <QTimeZone>

// timers.json is read back after a crash or an edit by hand; whatever decodes
// must encode, decode the same, and advance without fault.
TESSARY_FUZZ_TARGET(TimerState)
{
    using namespace Features::Timers;
    std::optional<TimerState> state = TimerStateJson::decode(fuzzBytes(data, size));
    if (!state)
        return 0;
    if (TimerStateJson::decode(TimerStateJson::encode(*state)) != state)
        __builtin_trap();
    const TimerCalendar calendar{QTimeZone::utc()};
    const double now = 1'772'442'000;
    state->advance(now, calendar);
    (void)state->nextEnd(now);
    (void)state->focusWeek(now, calendar);
    state->extendFocus(now);
    return 0;
}
