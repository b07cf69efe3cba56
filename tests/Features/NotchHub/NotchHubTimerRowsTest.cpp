#include "Features/NotchHub/NotchHubTimerRows.h"
#include "Features/Timers/TimerState.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace Features::NotchHub;
using Features::Timers::CountdownTimer;
using Features::Timers::FocusPhase;
using Features::Timers::FocusSession;
using Features::Timers::TimerState;

namespace {

constexpr double notchNow = 1'000'000;

CountdownTimer notchCountdown(const char* label, double left, double duration = 600)
{
    CountdownTimer timer;
    timer.id = QUuid::createUuid();
    if (label)
        timer.label = QString::fromUtf8(label);
    timer.duration = duration;
    timer.endDate = notchNow + left;
    return timer;
}

QStringList notchTitles(const QList<NotchHubTimerRows::Row>& rows)
{
    QStringList titles;
    for (const auto& row : rows)
        titles.append(row.title + u'=' + row.time + (row.isPaused ? QStringLiteral(" paused") : QString()));
    return titles;
}

} // namespace

TEST(NotchHubTimerRows, CountdownsByTimeLeftThenFocusThenStopwatchAtMostThree)
{
    TimerState state;
    EXPECT_TRUE(NotchHubTimerRows::rows(state, notchNow).isEmpty());

    CountdownTimer passed = notchCountdown("Tea", -3);
    state.timers = {notchCountdown("Bread", 59.2), notchCountdown("Laundry", 3600), passed};
    EXPECT_EQ(notchTitles(NotchHubTimerRows::rows(state, notchNow)),
              (QStringList{"Tea=0:00", "Bread=1:00", "Laundry=1:00:00"}));

    state.timers = {notchCountdown("", 1500, 1500)};
    const QList<NotchHubTimerRows::Row> unnamed = NotchHubTimerRows::rows(state, notchNow);
    ASSERT_EQ(unnamed.size(), 1);
    EXPECT_EQ(unnamed.first().title, QStringLiteral("25 min timer"));
    EXPECT_EQ(unnamed.first().symbol, QStringLiteral("timer"));
    EXPECT_EQ(unnamed.first().id, state.timers.first().id.toString(QUuid::WithoutBraces).toUpper());
    // A second later the same row, only its clock moved.
    const QList<NotchHubTimerRows::Row> later = NotchHubTimerRows::rows(state, notchNow + 1);
    EXPECT_EQ(later.first().id, unnamed.first().id);
    EXPECT_EQ(later.first().time, QStringLiteral("24:59"));

    state.timers = {notchCountdown("Ninety", 90), notchCountdown("Thirty", 30)};
    state.focus = FocusSession{FocusPhase::work, 1500, notchNow + 600, std::nullopt, 300, std::nullopt, std::nullopt, std::nullopt};
    state.stopwatch.startedAt = notchNow - 5;
    EXPECT_EQ(notchTitles(NotchHubTimerRows::rows(state, notchNow)), (QStringList{"Thirty=0:30", "Ninety=1:30", "Focus=10:00"}));
}

TEST(NotchHubTimerRows, PausedFocusAndStopwatchRows)
{
    TimerState state;
    state.focus = FocusSession{FocusPhase::longRest, 900, std::nullopt, 421, 300, 900, 4, std::nullopt};
    state.stopwatch.accumulated = 12.34;
    const QList<NotchHubTimerRows::Row> rows = NotchHubTimerRows::rows(state, notchNow);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (NotchHubTimerRows::Row{"focus", "cup.and.saucer.fill", "Long break", "7:01", true}));
    EXPECT_EQ(rows.at(1), (NotchHubTimerRows::Row{"stopwatch", "stopwatch", "Stopwatch", "0:12.3", true}));

    state.focus->phase = FocusPhase::rest;
    EXPECT_EQ(NotchHubTimerRows::rows(state, notchNow).first().title, QStringLiteral("Break"));
    state.focus.reset();
    state.stopwatch = {};
    EXPECT_TRUE(NotchHubTimerRows::rows(state, notchNow).isEmpty());

    // A paused countdown sorts by its stored rest, as stored.
    CountdownTimer paused = notchCountdown("Paused", 0);
    paused.endDate.reset();
    paused.pausedRemaining = 20;
    state.timers = {notchCountdown("Running", 25), paused};
    EXPECT_EQ(notchTitles(NotchHubTimerRows::rows(state, notchNow)), (QStringList{"Paused=0:20 paused", "Running=0:25"}));
}
