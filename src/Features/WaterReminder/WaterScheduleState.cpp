#include "Features/WaterReminder/WaterScheduleState.h"

#include "Features/WaterReminder/WaterCalendar.h"
#include "Features/WaterReminder/WaterPlan.h"

namespace Features::WaterReminder {

double WaterScheduleState::due(const WaterPlan& plan, const WaterCalendar& calendar) const
{
    if (retryAt)
        return *retryAt;
    if (snoozedUntil)
        return plan.hours.moved(*snoozedUntil, calendar);
    return plan.hours.moved(anchor + plan.interval, calendar);
}

void WaterScheduleState::restart(double now)
{
    anchor = now;
    pendingSince.reset();
    retryAt.reset();
    snoozedUntil.reset();
}

WaterScheduleState::Outcome WaterScheduleState::fire(double now, const WaterPlan& plan, const WaterCalendar& calendar,
                                                     bool suppressed)
{
    // A timer may fire a little early; within a second counts as due.
    if (now + 1.0 < due(plan, calendar))
        return Outcome::nothing;
    if (!plan.hours.contains(now, calendar)) {
        restart(now);
        return Outcome::nothing;
    }
    if (!suppressed) {
        restart(now);
        return Outcome::show;
    }
    const double since = pendingSince.value_or(now);
    const double next = now + plan.retry;
    if (next < since + plan.interval && plan.hours.contains(next, calendar)) {
        pendingSince = since;
        retryAt = next;
        return Outcome::heldBack;
    }
    restart(now);
    return Outcome::gaveUp;
}

} // namespace Features::WaterReminder
