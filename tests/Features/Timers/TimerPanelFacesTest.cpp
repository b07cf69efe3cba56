#include "Features/Timers/CountdownEntry.h"
#include "Features/Timers/CountdownRowFace.h"
#include "Features/Timers/FocusCardFace.h"
#include "Features/Timers/FocusCardText.h"
#include "Features/Timers/FocusWeekBars.h"
#include "Features/Timers/StopwatchFace.h"
#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerHomeTile.h"
#include "Features/Timers/TimerState.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Features::Timers;

namespace {

constexpr double facesNow = 1'772'442'000; // Monday 2026-03-02 09:00 UTC
const TimerCalendar facesCalendar{QTimeZone::utc()};

CountdownTimer facesCountdown(double duration, std::optional<double> endDate, std::optional<double> paused,
                              std::optional<QString> label = std::nullopt)
{
    return CountdownTimer{QUuid::createUuid(), std::move(label), duration, endDate, paused};
}

FocusSession facesSession(FocusPhase phase, double length, std::optional<double> endDate, std::optional<double> paused,
                          std::optional<int> every = 4)
{
    return FocusSession{phase, length, endDate, paused, 300, 900, every, std::nullopt};
}

// The seven days ending on `last`, from (count, seconds) pairs, oldest first.
QList<FocusDay> facesWeek(QDate last, const QList<std::pair<int, double>>& values)
{
    QList<FocusDay> days;
    for (int index = 0; index < 7; ++index) {
        const QDate date = last.addDays(index - 6);
        days.append({double(date.startOfDay(QTimeZone::utc()).toSecsSinceEpoch()), values[index].first, values[index].second});
    }
    return days;
}

} // namespace

TEST(CountdownEntry, LengthFirstThenTheNameAsTyped)
{
    struct Case {
        const char* text;
        std::optional<double> seconds;
        const char* label;
        const char* title;
    };
    const Case cases[] = {
        {"15m tea", 900, "tea", "tea"},
        {"2 h lunch", 7200, "lunch", "lunch"},
        {"90", 5400, "", "1 h 30 min timer"},
        {"90s", 90, "", "1 min 30 s timer"},
        {"5m Tea Time", 300, "Tea Time", "Tea Time"},
        {"Tea Time 5m", std::nullopt, "", ""},
        {"tea", std::nullopt, "", ""},
        {"0", std::nullopt, "", ""},
        {"25h", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const CountdownEntry::Outcome outcome = CountdownEntry::submit(QString::fromUtf8(c.text));
        if (!c.seconds) {
            EXPECT_FALSE(outcome.add) << c.text;
            EXPECT_EQ(outcome.problem, CountdownEntry::problemText()) << c.text;
            continue;
        }
        ASSERT_TRUE(outcome.add) << c.text;
        EXPECT_EQ(outcome.add->seconds, *c.seconds) << c.text;
        EXPECT_EQ(outcome.add->label, QString::fromUtf8(c.label)) << c.text;
        EXPECT_FALSE(outcome.problem) << c.text;
        const CountdownTimer added{QUuid(), outcome.add->label.isEmpty() ? std::nullopt : std::optional(outcome.add->label),
                                   outcome.add->seconds, facesNow + outcome.add->seconds, std::nullopt};
        EXPECT_EQ(added.title(), QString::fromUtf8(c.title)) << c.text;
    }
    // White space cannot be added by the button, but Return shows the message; nothing clears it.
    EXPECT_FALSE(CountdownEntry::canAdd(QStringLiteral("   ")));
    EXPECT_TRUE(CountdownEntry::canAdd(QStringLiteral(" 5m")));
    EXPECT_EQ(CountdownEntry::submit(QStringLiteral("   ")).problem, CountdownEntry::problemText());
    EXPECT_EQ(CountdownEntry::submit(QString()), CountdownEntry::Outcome{});
}

TEST(CountdownRowFace, ClocksRingsAndButtonNames)
{
    const CountdownRowFace almost = CountdownRowFace::of(facesCountdown(600, facesNow + 59.2, std::nullopt), facesNow);
    EXPECT_EQ(almost.clock, "1:00");
    EXPECT_EQ(almost.title, "10 min timer");
    EXPECT_EQ(almost.detail, "of 10 min");
    EXPECT_EQ(almost.cancelName, "Cancel 10 min timer");
    EXPECT_EQ(almost.pauseSymbol, "pause.fill");
    EXPECT_EQ(almost.pauseName, "Pause");
    EXPECT_NEAR(almost.progress, 0.9, 1e-9); // in the clock's whole seconds
    EXPECT_EQ(CountdownRowFace::of(facesCountdown(7200, facesNow + 3600, std::nullopt), facesNow).clock, "1:00:00");

    const CountdownRowFace paused = CountdownRowFace::of(facesCountdown(900, std::nullopt, 300, QStringLiteral("tea")), facesNow);
    EXPECT_TRUE(paused.paused);
    EXPECT_EQ(paused.detail, "Paused");
    EXPECT_EQ(paused.pauseSymbol, "play.fill");
    EXPECT_EQ(paused.pauseName, "Resume");
    EXPECT_EQ(paused.clock, "5:00");
    EXPECT_EQ(CountdownRowFace::of(facesCountdown(900, std::nullopt, 300, QStringLiteral("tea")), facesNow + 500), paused);

    // Past its end, until the tick removes it: 0:00 and a full ring; no length is a full ring.
    const CountdownRowFace ended = CountdownRowFace::of(facesCountdown(60, facesNow - 1, std::nullopt), facesNow);
    EXPECT_EQ(ended.clock, "0:00");
    EXPECT_EQ(ended.progress, 1);
    EXPECT_EQ(CountdownRowFace::of(facesCountdown(0, facesNow + 5, std::nullopt), facesNow).progress, 1);
}

TEST(StopwatchFace, ButtonsByStateAndTheNewestFiveLaps)
{
    const StopwatchFace idle = StopwatchFace::of(Stopwatch{}, facesNow);
    EXPECT_EQ(idle.elapsed, "0:00.0");
    EXPECT_EQ(idle.main, "Start");
    EXPECT_EQ(idle.secondText(), "Reset");
    EXPECT_FALSE(idle.secondEnabled);
    EXPECT_TRUE(idle.laps.isEmpty());

    Stopwatch watch;
    watch.start(facesNow);
    for (int lap = 1; lap <= 8; ++lap)
        watch.lap(facesNow + 10 * lap + (lap == 8 ? 2.5 : 0));
    const StopwatchFace running = StopwatchFace::of(watch, facesNow + 84.37);
    EXPECT_EQ(running.elapsed, "1:24.3");
    EXPECT_EQ(running.main, "Pause");
    EXPECT_EQ(running.secondText(), "Lap");
    EXPECT_TRUE(running.secondEnabled);
    const QList<StopwatchFace::Lap> expected{{"Lap 8", "0:12.5"}, {"Lap 7", "0:10.0"}, {"Lap 6", "0:10.0"},
                                             {"Lap 5", "0:10.0"}, {"Lap 4", "0:10.0"}};
    EXPECT_EQ(running.laps, expected);

    watch.pause(facesNow + 90);
    const StopwatchFace stopped = StopwatchFace::of(watch, facesNow + 5000);
    EXPECT_EQ(stopped.elapsed, "1:30.0");
    EXPECT_EQ(stopped.main, "Resume");
    EXPECT_EQ(stopped.secondText(), "Reset");
    EXPECT_TRUE(stopped.secondEnabled);
    EXPECT_EQ(stopped.laps, expected);

    EXPECT_EQ(StopwatchFace::of(Stopwatch{std::nullopt, 3599.95, {}}, 0).elapsed, "59:59.9");
    EXPECT_EQ(StopwatchFace::of(Stopwatch{std::nullopt, 3600, {}}, 0).elapsed, "1:00:00.0");
}

TEST(FocusCardFace, IdleStatesAndTheCycleLine)
{
    TimerState state;
    const FocusCardFace first = FocusCardFace::of(state, facesCalendar, {facesNow, 0, 4, 25});
    EXPECT_EQ(first.header, "0 sessions today");
    EXPECT_EQ(first.status, "Work, then a break");
    EXPECT_EQ(first.statusTint, FocusCardFace::Tint::primary);
    EXPECT_FALSE(first.cycle);
    EXPECT_EQ(first.progress, 0);
    EXPECT_EQ(first.ringTint, FocusCardFace::Tint::work);
    EXPECT_EQ(first.clock, "25:00");
    ASSERT_EQ(first.rows.size(), 1);
    ASSERT_EQ(first.rows[0].size(), 1);
    EXPECT_EQ(first.rows[0][0].text, "Start Focus");
    EXPECT_EQ(first.rows[0][0].accessibleName, "Start a focus session");
    EXPECT_EQ(FocusCardFace::of(state, facesCalendar, {facesNow, 0, 4, 120}).clock, "2:00:00");

    const FocusCardFace ready = FocusCardFace::of(state, facesCalendar, {facesNow, 1, 4, 25});
    EXPECT_EQ(ready.status, "Ready for the next session");
    EXPECT_EQ(ready.cycle, "Next: session 2 of 4");
    ASSERT_EQ(ready.rows[0].size(), 2);
    EXPECT_EQ(ready.rows[0][0].accessibleName, "Start the next focus session");
    EXPECT_EQ(ready.rows[0][1].text, "Start Over");
    EXPECT_EQ(ready.rows[0][1].tooltip, "Starts the count towards a long break over");
    EXPECT_EQ(ready.rows[0][1].accessibleName, "Start the focus sessions over");

    // Long breaks off: no cycle line in any state.
    EXPECT_FALSE(FocusCardFace::of(state, facesCalendar, {facesNow, 2, 0, 25}).cycle);
    for (const FocusPhase phase : {FocusPhase::work, FocusPhase::rest, FocusPhase::longRest}) {
        state.focus = facesSession(phase, 300, facesNow + 100, std::nullopt, 0);
        EXPECT_FALSE(FocusCardFace::of(state, facesCalendar, {facesNow, 2, 4, 25}).cycle);
    }
    // The session's own rhythm wins over the setting.
    state.focus = facesSession(FocusPhase::work, 1500, facesNow + 600, std::nullopt, 3);
    EXPECT_EQ(FocusCardFace::of(state, facesCalendar, {facesNow, 1, 0, 25}).cycle, "Session 2 of 3");
    EXPECT_EQ(FocusCardText::cycleLine(FocusPhase::work, 7, 4), "Session 4 of 4");
}

TEST(FocusCardFace, SessionsStatusesAndControls)
{
    TimerState state;
    state.focus = facesSession(FocusPhase::longRest, 900, facesNow + 450, std::nullopt);
    const FocusCardFace longBreak = FocusCardFace::of(state, facesCalendar, {facesNow, 4, 4, 25});
    EXPECT_EQ(longBreak.status, "On a long break");
    EXPECT_EQ(longBreak.statusTint, FocusCardFace::Tint::longRest);
    EXPECT_EQ(longBreak.cycle, "Then the sessions start over");
    EXPECT_DOUBLE_EQ(longBreak.progress, 0.5);
    EXPECT_EQ(longBreak.clock, "7:30");

    state.focus = facesSession(FocusPhase::rest, 300, std::nullopt, 120);
    const FocusCardFace pausedBreak = FocusCardFace::of(state, facesCalendar, {facesNow, 1, 4, 25});
    EXPECT_EQ(pausedBreak.status, "On a break, paused");
    EXPECT_EQ(pausedBreak.cycle, "Next: session 2 of 4");
    EXPECT_EQ(pausedBreak.clock, "2:00");
    EXPECT_EQ(FocusCardFace::of(state, facesCalendar, {facesNow + 90, 1, 4, 25}).clock, "2:00");
    ASSERT_EQ(pausedBreak.rows.size(), 2);
    const QList<FocusCardFace::Control> expected{
        {FocusCardFace::Act::pauseOrResume, "Resume", "", "Resume the break"},
        {FocusCardFace::Act::stop, "Stop", "Ends focus and starts the count towards a long break over", "Stop focus"}};
    EXPECT_EQ(pausedBreak.rows[0], expected);
    EXPECT_EQ(pausedBreak.rows[1][0].tooltip, "Ends the break now");
    EXPECT_EQ(pausedBreak.rows[1][0].accessibleName, "Skip the break");
    EXPECT_EQ(pausedBreak.rows[1][1].accessibleName, "Add 5 minutes to this break");

    // Twelve extensions make an hour; the thirteenth is impossible.
    state.focus = facesSession(FocusPhase::work, 1500, facesNow + 1500, std::nullopt);
    for (int press = 0; press < 12; ++press) {
        const FocusCardFace face = FocusCardFace::of(state, facesCalendar, {facesNow, 0, 4, 25});
        EXPECT_TRUE(face.rows[1][1].enabled) << press;
        EXPECT_EQ(face.rows[1][1].tooltip, "Adds five minutes");
        ASSERT_TRUE(state.extendFocus(facesNow));
    }
    const FocusCardFace full = FocusCardFace::of(state, facesCalendar, {facesNow, 0, 4, 25});
    EXPECT_FALSE(full.rows[1][1].enabled);
    EXPECT_EQ(full.rows[1][1].tooltip, "An hour has already been added");
    EXPECT_EQ(full.rows[1][0].tooltip, "Ends this session now without counting it");
    EXPECT_EQ(full.rows[0][0].accessibleName, "Pause the focus session");
    EXPECT_FALSE(state.extendFocus(facesNow));
}

TEST(FocusCardText, TodayHeaders)
{
    EXPECT_EQ(FocusCardText::today(0, 0), "0 sessions today");
    EXPECT_EQ(FocusCardText::today(1, 59), "1 session today");
    EXPECT_EQ(FocusCardText::today(1, 3900), "1 h 5 min today, 1 session");
    TimerState state;
    state.completedFocus = {facesNow - 7200, facesNow - 86400};
    state.focusDurations = {{facesNow - 7200, 3900}, {facesNow - 86400, 1500}};
    EXPECT_EQ(FocusCardFace::of(state, facesCalendar, {facesNow, 1, 4, 25}).header, "1 h 5 min today, 1 session");
}

TEST(FocusWeekBars, ScaledByCountThenBySecondsWithTheMinimum)
{
    const QDate monday(2026, 3, 2);
    const QList<FocusDay> counted = facesWeek(monday, {{0, 0}, {1, 0}, {0, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}});
    const QList<FocusWeekBars::Column> byCount = FocusWeekBars::columns(counted);
    ASSERT_EQ(byCount.size(), 7);
    EXPECT_EQ(byCount[0], (FocusWeekBars::Column{" ", std::nullopt, false}));
    EXPECT_EQ(byCount[1], (FocusWeekBars::Column{"1", 13.0, false}));
    EXPECT_EQ(byCount[3], (FocusWeekBars::Column{"2", 26.0, false}));
    EXPECT_EQ(byCount[6], (FocusWeekBars::Column{" ", std::nullopt, true}));
    EXPECT_EQ(FocusCardText::weekTotal(counted), "3 sessions in 7 days");

    const QList<FocusDay> timed = facesWeek(monday, {{0, 0}, {1, 30}, {1, 1500}, {0, 0}, {0, 0}, {0, 0}, {1, 900}});
    const QList<FocusWeekBars::Column> bySeconds = FocusWeekBars::columns(timed);
    EXPECT_EQ(bySeconds[1], (FocusWeekBars::Column{"1", FocusWeekBars::minimumHeight, false}));
    EXPECT_EQ(bySeconds[2], (FocusWeekBars::Column{"25m", 26.0, false}));
    EXPECT_EQ(bySeconds[6].value, "15m");
    EXPECT_NEAR(bySeconds[6].height.value_or(0), 15.6, 1e-9);
    EXPECT_TRUE(bySeconds[6].isToday);
    EXPECT_FALSE(FocusWeekBars::hasSessions(facesWeek(monday, QList<std::pair<int, double>>(7, {0, 0}))));
}

TEST(FocusCardText, SpokenWeekWordForWord)
{
    const QList<FocusDay> days = facesWeek(QDate(2026, 3, 4), {{0, 0}, {1, 1500}, {0, 0}, {0, 0}, {2, 4500}, {2, 0}, {0, 0}});
    EXPECT_EQ(FocusCardText::spokenWeek(days, facesCalendar, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Focus in the last seven days: Thursday none, Friday 25 min, Saturday none, Sunday none, Monday 1 h 15 min, "
              "Tuesday 2, Wednesday none. 1 h 40 min in 7 days, 5 sessions");
}

TEST(FocusCardText, WeekdaysFollowEachDateWhateverTheFirstDayOfTheWeek)
{
    // A week from Tuesday to Monday, in a Sunday-first and a Monday-first locale.
    const QList<FocusDay> days = facesWeek(QDate(2026, 3, 2), QList<std::pair<int, double>>(7, {1, 0}));
    const QLocale sundayFirst(QLocale::English, QLocale::UnitedStates);
    const QLocale mondayFirst(QLocale::German, QLocale::Germany);
    ASSERT_EQ(sundayFirst.firstDayOfWeek(), Qt::Sunday);
    ASSERT_EQ(mondayFirst.firstDayOfWeek(), Qt::Monday);
    QStringList english;
    QStringList german;
    QStringList englishLetters;
    for (const FocusDay& day : days) {
        english << FocusCardText::weekdayName(day, facesCalendar, sundayFirst);
        german << FocusCardText::weekdayName(day, facesCalendar, mondayFirst);
        englishLetters << FocusCardText::weekdayLetter(day, facesCalendar, sundayFirst);
    }
    EXPECT_EQ(english, (QStringList{"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday"}));
    EXPECT_EQ(german, (QStringList{"Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Montag"}));
    EXPECT_EQ(englishLetters, (QStringList{"T", "W", "T", "F", "S", "S", "M"}));
    // A zone east of UTC puts the same instant on the next day.
    const TimerCalendar tokyo(QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(FocusCardText::weekdayName(FocusDay{facesNow + 16 * 3600, 0, 0}, tokyo, sundayFirst), "Tuesday");
}

TEST(TimerHomeTile, LinesLitStatesAndTints)
{
    TimerState state;
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"No timers", false, std::nullopt}));
    state.timers = {facesCountdown(600, facesNow + 299, std::nullopt), facesCountdown(600, facesNow + 500, std::nullopt),
                    facesCountdown(600, std::nullopt, 100)};
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"4:59 · 3 timers", true, Core::Tint::blue}));
    state.timers = {facesCountdown(600, facesNow + 65.2, std::nullopt), facesCountdown(600, std::nullopt, 10)};
    EXPECT_EQ(TimerHomeTile::state(state, facesNow).status, "1:06 · 2 timers");
    state.timers = {facesCountdown(600, std::nullopt, 10), facesCountdown(600, std::nullopt, 20)};
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"2 timers, paused", true, std::nullopt}));
    state.timers.removeLast();
    EXPECT_EQ(TimerHomeTile::state(state, facesNow).status, "1 timer, paused");

    state.timers.clear();
    state.focus = facesSession(FocusPhase::rest, 300, std::nullopt, 300);
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"Break 5:00", true, std::nullopt}));
    state.focus = facesSession(FocusPhase::work, 1500, facesNow + 1499.5, std::nullopt);
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"Focus 25:00", true, Core::Tint::orange}));
    state.focus = facesSession(FocusPhase::longRest, 900, facesNow + 60, std::nullopt);
    EXPECT_EQ(TimerHomeTile::state(state, facesNow).tint, Core::Tint::teal);

    state.focus.reset();
    state.stopwatch = Stopwatch{facesNow - 65, 0, {}};
    EXPECT_EQ(TimerHomeTile::state(state, facesNow).status, "Stopwatch 1:05");
    state.stopwatch.pause(facesNow);
    EXPECT_EQ(TimerHomeTile::state(state, facesNow), (Shell::PanelTileState{"No timers", true, std::nullopt}));
}
