#include "Features/Timers/RunningTimerLines.h"
#include "Features/Timers/TimerState.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace Features::Timers;
using Line = Shell::RunningTimers::Line;

namespace {

constexpr double runningNow = 1'000'000;

CountdownTimer runningCountdown(const char* label, double left, double duration = 600)
{
    CountdownTimer timer;
    timer.id = QUuid::createUuid();
    if (label)
        timer.label = QString::fromUtf8(label);
    timer.duration = duration;
    timer.endDate = runningNow + left;
    return timer;
}

QStringList runningTitles(const QList<Line>& rows)
{
    QStringList titles;
    for (const auto& row : rows)
        titles.append(row.title + u'=' + row.time + (row.isPaused ? QStringLiteral(" paused") : QString()));
    return titles;
}

} // namespace

TEST(RunningTimerLines, CountdownsByTimeLeftThenFocusThenStopwatchAtMostThree)
{
    TimerState state;
    EXPECT_TRUE(RunningTimerLines::lines(state, runningNow, 3).isEmpty());

    CountdownTimer passed = runningCountdown("Tea", -3);
    state.timers = {runningCountdown("Bread", 59.2), runningCountdown("Laundry", 3600), passed};
    EXPECT_EQ(runningTitles(RunningTimerLines::lines(state, runningNow, 3)),
              (QStringList{"Tea=0:00", "Bread=1:00", "Laundry=1:00:00"}));

    state.timers = {runningCountdown("", 1500, 1500)};
    const QList<Line> unnamed = RunningTimerLines::lines(state, runningNow, 3);
    ASSERT_EQ(unnamed.size(), 1);
    EXPECT_EQ(unnamed.first().title, QStringLiteral("25 min timer"));
    EXPECT_EQ(unnamed.first().symbol, QStringLiteral("timer"));
    EXPECT_EQ(unnamed.first().id, state.timers.first().id.toString(QUuid::WithoutBraces).toUpper());
    // A second later the same row, only its clock moved.
    const QList<Line> later = RunningTimerLines::lines(state, runningNow + 1, 3);
    EXPECT_EQ(later.first().id, unnamed.first().id);
    EXPECT_EQ(later.first().time, QStringLiteral("24:59"));

    state.timers = {runningCountdown("Ninety", 90), runningCountdown("Thirty", 30)};
    state.focus = FocusSession{FocusPhase::work, 1500, runningNow + 600, std::nullopt, 300, std::nullopt, std::nullopt, std::nullopt};
    state.stopwatch.startedAt = runningNow - 5;
    EXPECT_EQ(runningTitles(RunningTimerLines::lines(state, runningNow, 3)), (QStringList{"Thirty=0:30", "Ninety=1:30", "Focus=10:00"}));
}

TEST(RunningTimerLines, PausedFocusAndStopwatchRows)
{
    TimerState state;
    state.focus = FocusSession{FocusPhase::longRest, 900, std::nullopt, 421, 300, 900, 4, std::nullopt};
    state.stopwatch.accumulated = 12.34;
    const QList<Line> rows = RunningTimerLines::lines(state, runningNow, 3);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (Line{"focus", "cup.and.saucer.fill", "Long break", "7:01", true}));
    EXPECT_EQ(rows.at(1), (Line{"stopwatch", "stopwatch", "Stopwatch", "0:12.3", true}));

    state.focus->phase = FocusPhase::rest;
    EXPECT_EQ(RunningTimerLines::lines(state, runningNow, 3).first().title, QStringLiteral("Break"));
    state.focus.reset();
    state.stopwatch = {};
    EXPECT_TRUE(RunningTimerLines::lines(state, runningNow, 3).isEmpty());

    // A paused countdown sorts by its stored rest, as stored.
    CountdownTimer paused = runningCountdown("Paused", 0);
    paused.endDate.reset();
    paused.pausedRemaining = 20;
    state.timers = {runningCountdown("Running", 25), paused};
    EXPECT_EQ(runningTitles(RunningTimerLines::lines(state, runningNow, 3)), (QStringList{"Paused=0:20 paused", "Running=0:25"}));
}
