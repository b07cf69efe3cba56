#pragma once

#include "Features/Timers/CountdownTimer.h"
#include "Features/Timers/FocusCycle.h"
#include "Features/Timers/FocusDay.h"
#include "Features/Timers/FocusSession.h"
#include "Features/Timers/Stopwatch.h"
#include "Features/Timers/TimerEvent.h"

#include <QList>

#include <map>
#include <optional>

namespace Features::Timers {

class TimerCalendar;

// Everything the timers know, with its own rules. It reads no clock: each
// operation is handed the date (seconds since 1970) and, where days matter,
// the calendar.
struct TimerState {
    struct NextEnd {
        QString title;
        double remaining = 0;
        std::optional<FocusPhase> focusPhase;

        bool operator==(const NextEnd&) const = default;
    };

    static constexpr double historyKept = 60.0 * 86400.0;
    static constexpr double extensionStep = 300.0;
    static constexpr double extensionLimit = 3600.0;

    QList<CountdownTimer> timers;
    Stopwatch stopwatch;
    std::optional<FocusSession> focus;
    QList<double> completedFocus;
    std::map<double, double> focusDurations;
    std::optional<FocusCycle> focusCycle;

    // Moves the state to `now`; what ended on the way, earliest first.
    QList<TimerEvent> advance(double now, const TimerCalendar& calendar);
    std::optional<NextEnd> nextEnd(double at) const;
    bool hasActivity() const { return !timers.isEmpty() || !stopwatch.isIdle() || focus.has_value(); }
    int sessionsToday(double at, const TimerCalendar& calendar) const;
    double secondsWorked(double on, const TimerCalendar& calendar) const;
    QList<FocusDay> focusWeek(double at, const TimerCalendar& calendar) const;
    bool skipFocusPhase(double at);
    bool extendFocus(double at);

    bool operator==(const TimerState&) const = default;

private:
    void endCountdowns(double now, QList<TimerEvent>& events);
    void endFocusPhases(double now, const TimerCalendar& calendar, QList<TimerEvent>& events);
    void endWork(double end, const TimerCalendar& calendar, QList<TimerEvent>& events);
    void pruneHistory(double now);
    // The history dates within [from, to).
    int countBetween(double from, double to) const;
    double secondsBetween(double from, double to) const;
};

} // namespace Features::Timers
