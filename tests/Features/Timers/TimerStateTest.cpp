#include "Features/Timers/FocusTransition.h"
#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerState.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <ctime>

using namespace Features::Timers;

namespace {

const TimerCalendar utc{QTimeZone::utc()};
// 2026-03-02 09:00 UTC, a Monday.
constexpr double morning = 1'772'442'000;

CountdownTimer runningTimer(double end, std::optional<QString> label = std::nullopt, double duration = 600)
{
    return CountdownTimer{QUuid::createUuid(), std::move(label), duration, end, std::nullopt};
}

FocusSession work(double end, double breakLength = 300, int every = 0, double longLength = 900)
{
    return FocusSession{FocusPhase::work, 1500, end, std::nullopt, breakLength, longLength, every, std::nullopt};
}

// Runs work stretches back to back, each ending one hour after the other.
QList<TimerEvent> workStretches(TimerState& state, int count, double firstEnd)
{
    QList<TimerEvent> events;
    for (int i = 0; i < count; ++i) {
        const double end = firstEnd + i * 3600.0;
        FocusSession session = state.focus.value_or(work(end));
        state.focus = work(end, session.breakDuration, session.longBreakEvery.value_or(0), session.longBreakDuration.value_or(0));
        events += state.advance(end, utc);
    }
    return events;
}

} // namespace

TEST(TimerState, CountdownsEndAtTheirEndAndInListOrder)
{
    TimerState state;
    state.timers = {runningTimer(morning + 10, QStringLiteral("b")), runningTimer(morning + 10.001), runningTimer(morning + 10, QStringLiteral("c"))};
    const QList<TimerEvent> events = state.advance(morning + 10, utc);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].timer->label, QStringLiteral("b"));
    EXPECT_EQ(events[1].timer->label, QStringLiteral("c"));
    EXPECT_EQ(events[1].sentence(), QStringLiteral("c is done"));
    ASSERT_EQ(state.timers.size(), 1);
    EXPECT_EQ(TimerEvent::timerEnded(runningTimer(0), 0).sentence(), QStringLiteral("10 min timer is done"));
}

TEST(TimerState, LongAbsenceEndsWorkThenBreakInDateOrder)
{
    TimerState state;
    const double workEnd = morning - 40 * 60;
    state.focus = work(workEnd);
    state.timers = {runningTimer(workEnd + 60)};
    const QList<TimerEvent> events = state.advance(morning, utc);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0], TimerEvent::workEnded(workEnd, 1, std::nullopt));
    EXPECT_EQ(events[1].kind, TimerEvent::Kind::timerEnded);
    EXPECT_EQ(events[2], TimerEvent::breakEnded(workEnd + 300));
    EXPECT_FALSE(state.focus);
    EXPECT_EQ(state.focusDurations.at(workEnd), 1500);
}

TEST(TimerState, LongBreakEveryFourThenTheCycleStartsAgain)
{
    TimerState state;
    state.focus = work(morning, 300, 4, 900);
    const QList<TimerEvent> events = workStretches(state, 5, morning);
    QList<std::optional<double>> longBreaks;
    for (const TimerEvent& event : events) {
        if (event.kind == TimerEvent::Kind::workEnded)
            longBreaks.append(event.longBreak);
    }
    EXPECT_EQ(longBreaks, (QList<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt, 900.0, std::nullopt}));
    EXPECT_EQ(state.focusCycle, (FocusCycle{1, morning + 4 * 3600.0}));
    EXPECT_EQ(TimerEvent::workEnded(0, 4, 900).sentence(), QStringLiteral("Focus session done. Long break, 15 minutes (4 today)"));
    EXPECT_EQ(TimerEvent::workEnded(0, 1, 60).sentence(), QStringLiteral("Focus session done. Long break, 1 minute (1 today)"));
}

TEST(TimerState, CycleAndBreakRulesAtTheirEdges)
{
    // A cycle of 3 from yesterday: today's first stretch counts 1.
    TimerState state;
    state.focusCycle = FocusCycle{3, morning - 86400};
    state.focus = work(morning, 300, 4, 900);
    state.advance(morning, utc);
    EXPECT_EQ(state.focusCycle, (FocusCycle{1, morning}));
    EXPECT_EQ(state.focus->phase, FocusPhase::rest);

    // Every 1 makes every break long; a long length of 0 keeps them short while counting.
    TimerState everyOne;
    everyOne.focus = work(morning, 300, 1, 600);
    everyOne.advance(morning, utc);
    EXPECT_EQ(everyOne.focus->phase, FocusPhase::longRest);
    EXPECT_EQ(everyOne.focus->endDate, morning + 600);
    TimerState noLength;
    noLength.focus = work(morning, 300, 2, 0);
    workStretches(noLength, 3, morning);
    EXPECT_EQ(noLength.focusCycle->completed, 3);

    // No break at all: the session ends, and the sentence still offers a break.
    TimerState noBreak;
    noBreak.focus = work(morning, 0, 0, 0);
    const QList<TimerEvent> events = noBreak.advance(morning, utc);
    EXPECT_FALSE(noBreak.focus);
    EXPECT_EQ(events.front().sentence(), QStringLiteral("Focus session done, time for a break (1 today)"));
}

TEST(TimerState, PausedItemsNeverEnd)
{
    TimerState state;
    state.timers = {CountdownTimer{QUuid::createUuid(), std::nullopt, 60, std::nullopt, 30.0}};
    FocusSession session = work(morning);
    session.endDate.reset();
    session.pausedRemaining = 10;
    state.focus = session;
    EXPECT_TRUE(state.advance(morning + 1e6, utc).isEmpty());
    EXPECT_FALSE(state.nextEnd(morning));
    EXPECT_TRUE(state.hasActivity());
}

TEST(TimerState, ExtendingStopsAfterAnHourPerPhase)
{
    TimerState state;
    state.focus = work(morning - 10);
    EXPECT_TRUE(state.extendFocus(morning));
    EXPECT_EQ(state.focus->endDate, morning + 300);
    for (int call = 2; call <= 12; ++call)
        EXPECT_TRUE(state.extendFocus(morning)) << call;
    EXPECT_FALSE(state.extendFocus(morning));
    EXPECT_EQ(state.focus->extended, 3600);
    EXPECT_EQ(state.focus->phaseDuration, 1500 + 3600);

    FocusSession paused = work(morning);
    paused.endDate.reset();
    paused.pausedRemaining = 100;
    state.focus = paused;
    EXPECT_TRUE(state.extendFocus(morning));
    EXPECT_EQ(state.focus->pausedRemaining, 400);
    EXPECT_FALSE(state.focus->endDate);
}

TEST(TimerState, SkippingMovesWorkToARunningBreakAndEndsBreaks)
{
    TimerState state;
    FocusSession paused = work(morning + 900);
    paused.endDate.reset();
    paused.pausedRemaining = 900;
    state.focus = paused;
    EXPECT_TRUE(state.skipFocusPhase(morning));
    EXPECT_EQ(state.focus->phase, FocusPhase::rest);
    EXPECT_EQ(state.focus->endDate, morning + 300);
    EXPECT_FALSE(state.focus->pausedRemaining);
    EXPECT_TRUE(state.completedFocus.isEmpty());
    EXPECT_TRUE(state.skipFocusPhase(morning));
    EXPECT_FALSE(state.focus);
    EXPECT_FALSE(state.skipFocusPhase(morning));
}

TEST(TimerState, HistoryKeepsSixtyDaysExactly)
{
    TimerState state;
    const double kept = morning - TimerState::historyKept;
    state.completedFocus = {kept - 1, kept, morning - 10};
    state.focusDurations = {{kept - 1, 1500}, {kept, 1500}, {morning - 10, 1500}};
    state.advance(morning, utc);
    EXPECT_EQ(state.completedFocus, (QList<double>{kept, morning - 10}));
    EXPECT_EQ(state.focusDurations.size(), 2u);
    EXPECT_FALSE(state.focusDurations.contains(kept - 1));
}

TEST(TimerState, NextEndPrefersTheEarlierCandidateOnATie)
{
    TimerState state;
    state.focus = work(morning + 60);
    state.timers = {runningTimer(morning + 90), runningTimer(morning + 60, QStringLiteral("tea"))};
    EXPECT_EQ(state.nextEnd(morning), (TimerState::NextEnd{QStringLiteral("tea"), 60, std::nullopt}));
    state.timers.clear();
    EXPECT_EQ(state.nextEnd(morning), (TimerState::NextEnd{QStringLiteral("Focus"), 60, FocusPhase::work}));
}

TEST(TimerState, FocusWeekSpansSevenCalendarDaysAcrossAClockChange)
{
    {
    ScopedEnvironment environment;
    environment.set("TZ", "Europe/London");
    tzset();
    const TimerCalendar local;
    // Clocks went forward on 2026-03-29; a stretch just before midnight on the 28th.
    const double saturdayLate = double(QDateTime(QDate(2026, 3, 28), QTime(23, 30), Qt::LocalTime).toSecsSinceEpoch());
    const double wednesday = double(QDateTime(QDate(2026, 4, 1), QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch());
    TimerState state;
    state.completedFocus = {saturdayLate, saturdayLate + 3600};
    state.focusDurations = {{saturdayLate, 1500}, {saturdayLate + 3600, 1200}};
    const QList<FocusDay> week = state.focusWeek(wednesday, local);
    ASSERT_EQ(week.size(), 7);
    QList<QDate> days;
    for (const FocusDay& day : week)
        days.append(QDateTime::fromSecsSinceEpoch(qint64(day.day), Qt::LocalTime).date());
    EXPECT_EQ(days.front(), QDate(2026, 3, 26));
    EXPECT_EQ(days.back(), QDate(2026, 4, 1));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(qint64(week[3].day), Qt::LocalTime).time(), QTime(0, 0));
    EXPECT_EQ(week[2], (FocusDay{week[2].day, 1, 1500}));
    EXPECT_EQ(week[3], (FocusDay{week[3].day, 1, 1200}));
    EXPECT_EQ(state.sessionsToday(saturdayLate + 60, local), 1);
    }
    tzset();
}

TEST(TimerState, StopwatchAndTransitions)
{
    Stopwatch watch;
    watch.start(100);
    watch.lap(110);
    watch.pause(130);
    watch.pause(200);
    watch.lap(210);
    EXPECT_EQ(watch.accumulated, 30);
    EXPECT_EQ(watch.laps, QList<double>{10});
    watch.start(300);
    watch.lap(325);
    EXPECT_EQ(watch.lapDurations(), (QList<double>{10, 45}));

    TimerState idle;
    TimerState working;
    working.focus = work(morning);
    TimerState resting = working;
    resting.focus->phase = FocusPhase::rest;
    EXPECT_EQ(focusTransitionBetween(idle, working), FocusTransition::workStarted);
    EXPECT_EQ(focusTransitionBetween(resting, working), FocusTransition::workStarted);
    EXPECT_EQ(focusTransitionBetween(working, resting), FocusTransition::workEnded);
    EXPECT_EQ(focusTransitionBetween(working, idle), FocusTransition::workEnded);
    EXPECT_FALSE(focusTransitionBetween(working, working));
    EXPECT_FALSE(focusTransitionBetween(idle, resting));
}
