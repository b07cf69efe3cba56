#include "Features/Timers/TimerState.h"

#include "Features/Timers/TimerCalendar.h"

#include <algorithm>

namespace Features::Timers {

QList<TimerEvent> TimerState::advance(double now, const TimerCalendar& calendar)
{
    QList<TimerEvent> events;
    endCountdowns(now, events);
    endFocusPhases(now, calendar, events);
    pruneHistory(now);
    std::stable_sort(events.begin(), events.end(), [](const TimerEvent& a, const TimerEvent& b) { return a.at < b.at; });
    return events;
}

void TimerState::endCountdowns(double now, QList<TimerEvent>& events)
{
    const auto ended = [now](const CountdownTimer& timer) { return !timer.pausedRemaining && timer.endDate && *timer.endDate <= now; };
    for (const CountdownTimer& timer : std::as_const(timers)) {
        if (ended(timer))
            events.append(TimerEvent::timerEnded(timer, *timer.endDate));
    }
    if (!events.isEmpty())
        timers.removeIf(ended);
}

void TimerState::endFocusPhases(double now, const TimerCalendar& calendar, QList<TimerEvent>& events)
{
    while (focus && !focus->pausedRemaining && focus->endDate && *focus->endDate <= now) {
        const double end = *focus->endDate;
        if (focus->isBreak()) {
            events.append(TimerEvent::breakEnded(end));
            focus.reset();
            return;
        }
        endWork(end, calendar, events);
    }
}

void TimerState::endWork(double end, const TimerCalendar& calendar, QList<TimerEvent>& events)
{
    completedFocus.append(end);
    focusDurations[end] = focus->phaseDuration;
    const int prior = focusCycle && calendar.sameDay(focusCycle->lastWorkEnd, end) ? focusCycle->completed : 0;
    const int count = prior + 1;
    const int every = focus->longBreakEvery.value_or(0);
    const double longLength = focus->longBreakDuration.value_or(0);
    const bool isLong = every > 0 && longLength > 0 && count >= every;
    double breakLength = focus->breakDuration;
    if (isLong) {
        focusCycle.reset();
        breakLength = longLength;
    } else {
        focusCycle = FocusCycle{count, end};
    }
    events.append(TimerEvent::workEnded(end, sessionsToday(end, calendar), isLong ? std::optional(longLength) : std::nullopt));
    if (breakLength > 0)
        focus = focus->nextPhase(isLong ? FocusPhase::longRest : FocusPhase::rest, breakLength, end);
    else
        focus.reset();
}

void TimerState::pruneHistory(double now)
{
    const double oldest = now - historyKept;
    if (!completedFocus.isEmpty() && completedFocus.front() < oldest)
        completedFocus.removeIf([oldest](double date) { return date < oldest; });
    if (focusDurations.size() <= size_t(completedFocus.size()))
        return;
    std::map<double, double> kept;
    for (double date : std::as_const(completedFocus)) {
        if (const auto found = focusDurations.find(date); found != focusDurations.end())
            kept.insert(*found);
    }
    focusDurations = std::move(kept);
}

std::optional<TimerState::NextEnd> TimerState::nextEnd(double at) const
{
    // The title is written only for the winner: it is the costly part.
    const CountdownTimer* soonest = nullptr;
    double soonestRemaining = 0;
    for (const CountdownTimer& timer : timers) {
        if (timer.pausedRemaining)
            continue;
        const double remaining = timer.remaining(at);
        if (!soonest || remaining < soonestRemaining) {
            soonest = &timer;
            soonestRemaining = remaining;
        }
    }
    if (focus && !focus->pausedRemaining && (!soonest || focus->remaining(at) < soonestRemaining)) {
        static const QString titles[] = {QStringLiteral("Focus"), QStringLiteral("Break"), QStringLiteral("Long break")};
        return NextEnd{titles[int(focus->phase)], focus->remaining(at), focus->phase};
    }
    if (!soonest)
        return std::nullopt;
    return NextEnd{soonest->title(), soonestRemaining, std::nullopt};
}

int TimerState::countBetween(double from, double to) const
{
    return int(std::count_if(completedFocus.cbegin(), completedFocus.cend(), [&](double date) { return date >= from && date < to; }));
}

double TimerState::secondsBetween(double from, double to) const
{
    double seconds = 0;
    for (double date : completedFocus) {
        if (date < from || date >= to)
            continue;
        if (const auto found = focusDurations.find(date); found != focusDurations.end())
            seconds += found->second;
    }
    return seconds;
}

int TimerState::sessionsToday(double at, const TimerCalendar& calendar) const
{
    const double start = calendar.startOfDay(at);
    return countBetween(start, calendar.dayAfter(start, 1).value_or(start));
}

double TimerState::secondsWorked(double on, const TimerCalendar& calendar) const
{
    const double start = calendar.startOfDay(on);
    return secondsBetween(start, calendar.dayAfter(start, 1).value_or(start));
}

QList<FocusDay> TimerState::focusWeek(double at, const TimerCalendar& calendar) const
{
    const double today = calendar.startOfDay(at);
    QList<FocusDay> week;
    for (int offset = -6; offset <= 0; ++offset) {
        const std::optional<double> start = calendar.dayAfter(today, offset);
        const std::optional<double> end = calendar.dayAfter(today, offset + 1);
        if (start && end)
            week.append(FocusDay{*start, countBetween(*start, *end), secondsBetween(*start, *end)});
    }
    return week;
}

bool TimerState::skipFocusPhase(double at)
{
    if (!focus)
        return false;
    if (focus->phase == FocusPhase::work && focus->breakDuration > 0)
        focus = focus->nextPhase(FocusPhase::rest, focus->breakDuration, at);
    else
        focus.reset();
    return true;
}

bool TimerState::extendFocus(double at)
{
    if (!focus)
        return false;
    if (focus->extended && *focus->extended + extensionStep > extensionLimit)
        return false;
    if (focus->pausedRemaining)
        *focus->pausedRemaining += extensionStep;
    else if (focus->endDate)
        focus->endDate = std::max(at, *focus->endDate) + extensionStep;
    else
        return false;
    focus->phaseDuration += extensionStep;
    focus->extended = focus->extended.value_or(0) + extensionStep;
    return true;
}

} // namespace Features::Timers
