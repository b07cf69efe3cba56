#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WaterReminder/WaterCalendar.h"
#include "Features/WaterReminder/WaterPlan.h"
#include "Features/WaterReminder/WaterReminderSettings.h"
#include "Features/WaterReminder/WaterScheduleState.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Features::WaterReminder;

namespace {

using Outcome = WaterScheduleState::Outcome;

QTimeZone waterZone(const char* name)
{
    return QTimeZone(QByteArray(name));
}

// Seconds since 1970 of a wall-clock reading in `zone`.
double at(const QTimeZone& zone, int year, int month, int day, int hour, int minute, double second = 0)
{
    const QDateTime moment(QDate(year, month, day), QTime(hour, minute), zone);
    return double(moment.toSecsSinceEpoch()) + second;
}

double utc(int year, int month, int day, int hour, int minute)
{
    return double(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch());
}

const QTimeZone london = waterZone("Europe/London");

} // namespace

TEST(WaterHours, ContainsByMinuteOfTheDayWithTheEndLeftOut)
{
    const WaterCalendar calendar(london);
    const struct {
        WaterHours hours;
        int hour, minute;
        bool inside;
    } cases[] = {
        {{540, 1260}, 9, 0, true},    {{540, 1260}, 20, 59, true}, {{540, 1260}, 21, 0, false},
        {{540, 1260}, 8, 59, false},  {{1320, 360}, 23, 59, true}, {{1320, 360}, 5, 59, true},
        {{1320, 360}, 6, 0, false},   {{1320, 360}, 12, 0, false}, {{480, 480}, 3, 17, true},
        {{480, 480}, 8, 0, true},
    };
    for (const auto& c : cases) {
        const double date = at(london, 2026, 1, 14, c.hour, c.minute, 42);
        EXPECT_EQ(c.hours.contains(date, calendar), c.inside) << c.hours.startMinute << "-" << c.hours.endMinute << " at " << c.hour << ":" << c.minute;
        if (c.hours.startMinute == c.hours.endMinute) {
            EXPECT_EQ(c.hours.moved(date, calendar), date);
        }
    }
}

TEST(WaterHours, MovesToTheNextOpeningAcrossClockChanges)
{
    const QTimeZone newYork = waterZone("America/New_York");
    const struct {
        QTimeZone zone;
        int startMinute;
        double from;
        double expected;
    } cases[] = {
        // An ordinary night: the next morning at nine.
        {london, 540, at(london, 2026, 1, 14, 21, 30), at(london, 2026, 1, 15, 9, 0)},
        // 01:30 does not exist on the spring change: the moment the clock jumps (02:00 summer time).
        {london, 90, at(london, 2026, 3, 29, 0, 10), utc(2026, 3, 29, 1, 0)},
        // 01:30 comes twice on the autumn change: the first time, still summer time.
        {london, 90, at(london, 2026, 10, 25, 0, 10), utc(2026, 10, 25, 0, 30)},
        {newYork, 150, at(newYork, 2026, 3, 8, 0, 10), utc(2026, 3, 8, 7, 0)},
        {newYork, 90, at(newYork, 2026, 11, 1, 0, 10), utc(2026, 11, 1, 5, 30)},
        // Past the first 01:30 of the fold, the window opens the next day.
        {newYork, 90, utc(2026, 11, 1, 5, 45), at(newYork, 2026, 11, 2, 1, 30)},
    };
    for (const auto& c : cases) {
        const WaterCalendar calendar(c.zone);
        const WaterHours hours{c.startMinute, c.startMinute + 10};
        EXPECT_EQ(hours.moved(c.from, calendar), c.expected) << c.zone.id().constData() << " " << c.startMinute;
    }
}

TEST(WaterHours, FollowsTheLocalZoneWithoutOne)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    const WaterCalendar local;
    const WaterHours hours{150, 210};
    EXPECT_EQ(hours.moved(utc(2026, 3, 8, 5, 10), local), utc(2026, 3, 8, 7, 0));
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST(WaterScheduleState, DueWithinASecondAndOnlyInsideTheWindow)
{
    const WaterCalendar calendar(london);
    const WaterPlan plan{3600, {540, 1260}, 300};
    const double anchor = at(london, 2026, 1, 14, 10, 0);

    WaterScheduleState early = WaterScheduleState::startingAt(anchor);
    EXPECT_EQ(early.fire(anchor + 3600 - 2, plan, calendar, false), Outcome::nothing);
    EXPECT_EQ(early, WaterScheduleState::startingAt(anchor));
    EXPECT_EQ(early.fire(anchor + 3600 - 0.5, plan, calendar, false), Outcome::show);
    EXPECT_EQ(early.anchor, anchor + 3600 - 0.5);

    // Anchored at 20:30: due at 21:30, outside, so at nine the next morning.
    WaterScheduleState evening = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 20, 30));
    const double nine = at(london, 2026, 1, 15, 9, 0);
    EXPECT_EQ(evening.due(plan, calendar), nine);
    EXPECT_EQ(evening.fire(nine, plan, calendar, false), Outcome::show);

    // A due check outside the window counts afresh from then.
    WaterScheduleState late = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 20, 0));
    late.snoozedUntil = at(london, 2026, 1, 14, 21, 0) - 60;
    const double outside = at(london, 2026, 1, 14, 21, 0);
    EXPECT_EQ(late.fire(outside, plan, calendar, false), Outcome::nothing);
    EXPECT_EQ(late, WaterScheduleState::startingAt(outside));
}

TEST(WaterScheduleState, HeldBackRetriesThenGivesUpBeforeAWholeInterval)
{
    const WaterCalendar calendar(london);
    const WaterPlan plan{3600, {540, 1260}, 300};
    WaterScheduleState state = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 9, 0));
    const double ten = at(london, 2026, 1, 14, 10, 0);
    EXPECT_EQ(state.fire(ten, plan, calendar, true), Outcome::heldBack);
    EXPECT_EQ(state.pendingSince, ten);
    EXPECT_EQ(state.retryAt, ten + 300);
    for (int minutes = 5; minutes < 55; minutes += 5) {
        EXPECT_EQ(state.due(plan, calendar), ten + minutes * 60);
        EXPECT_EQ(state.fire(ten + minutes * 60, plan, calendar, true), Outcome::heldBack) << minutes;
    }
    const double tenFiftyFive = ten + 55 * 60;
    EXPECT_EQ(state.fire(tenFiftyFive, plan, calendar, true), Outcome::gaveUp);
    EXPECT_EQ(state, WaterScheduleState::startingAt(tenFiftyFive));
    EXPECT_EQ(state.due(plan, calendar), at(london, 2026, 1, 14, 11, 55));

    // Held back at 20:57: the next attempt would fall after 21:00.
    WaterScheduleState evening = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 19, 57));
    const double late = at(london, 2026, 1, 14, 20, 57);
    EXPECT_EQ(evening.fire(late, plan, calendar, true), Outcome::gaveUp);

    // A retry with nothing holding it back shows.
    WaterScheduleState retried = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 9, 0));
    retried.fire(ten, plan, calendar, true);
    EXPECT_EQ(retried.fire(ten + 300, plan, calendar, false), Outcome::show);
    EXPECT_EQ(retried, WaterScheduleState::startingAt(ten + 300));
}

TEST(WaterScheduleState, ASnoozePastTheWindowComesBackAtTheNextOpening)
{
    const WaterCalendar calendar(london);
    const WaterPlan plan{3600, {540, 1260}, 300};
    WaterScheduleState state = WaterScheduleState::startingAt(at(london, 2026, 1, 14, 20, 40));
    state.snoozedUntil = at(london, 2026, 1, 14, 21, 10);
    EXPECT_EQ(state.due(plan, calendar), at(london, 2026, 1, 15, 9, 0));
}

TEST(WaterReminderSettings, StoredPlanKeepsOfferedIntervalsAndDayMinutes)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Core::SettingsRules& rules = defaults.rules();
    const struct {
        std::optional<qint64> interval, start, end;
        WaterPlan plan;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, {3600, {540, 1260}, 300}},
        {20, 1440, -5, {3600, {540, 1260}, 300}},
        {45, 1320, 360, {2700, {1320, 360}, 300}},
        {100, 0, 1439, {3600, {0, 1439}, 300}},
        {500, 600, 600, {3600, {600, 600}, 300}},
    };
    for (const auto& c : cases) {
        const auto put = [&store](const QString& key, std::optional<qint64> value) {
            if (value)
                store.setObject(key, Platform::SettingsValue(*value));
            else
                store.removeObject(key);
        };
        put(QStringLiteral("water.intervalMinutes"), c.interval);
        put(QStringLiteral("water.startMinute"), c.start);
        put(QStringLiteral("water.endMinute"), c.end);
        EXPECT_EQ(WaterReminderSettings::storedPlan(rules), c.plan) << c.interval.value_or(-1);
    }
}
