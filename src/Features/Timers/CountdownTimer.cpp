#include "Features/Timers/CountdownTimer.h"

#include "Features/Timers/TimerFormat.h"

#include "Features/Timers/RemainingTime.h"

namespace Features::Timers {

QString CountdownTimer::title() const
{
    if (label && !label->isEmpty())
        return *label;
    return TimerFormat::duration(duration) + QStringLiteral(" timer");
}

double CountdownTimer::remaining(double at) const
{
    return remainingTime(endDate, pausedRemaining, at);
}

} // namespace Features::Timers
