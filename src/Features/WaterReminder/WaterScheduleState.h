#pragma once

#include <optional>

namespace Features::WaterReminder {

class WaterCalendar;
struct WaterPlan;

// What the schedule remembers between checks, dates in seconds since 1970:
// the moment the interval counts from, and while a due reminder is held
// back when that began and when it is tried again; a snooze's moment.
struct WaterScheduleState {
    enum class Outcome { nothing, show, heldBack, gaveUp };

    double anchor = 0;
    std::optional<double> pendingSince;
    std::optional<double> retryAt;
    std::optional<double> snoozedUntil;

    static WaterScheduleState startingAt(double start) { return {start, {}, {}, {}}; }

    // When the state next becomes due under the plan.
    double due(const WaterPlan& plan, const WaterCalendar& calendar) const;
    // One decision at `now`; `suppressed` says whether something holds the
    // reminder back at this moment.
    Outcome fire(double now, const WaterPlan& plan, const WaterCalendar& calendar, bool suppressed);

    bool operator==(const WaterScheduleState&) const = default;

private:
    void restart(double now);
};

} // namespace Features::WaterReminder
