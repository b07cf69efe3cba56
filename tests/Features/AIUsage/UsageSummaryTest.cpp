#include "Features/AIUsage/UsageSummary.h"
#include "Features/AIUsage/UsageTally.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTimeZone>

using namespace Features::AIUsage;

namespace {

const QTimeZone summaryZone("Europe/Berlin");

UsageEvent summaryEvent(const QDateTime& at, int64_t tokens, const QString& model = "m", AITool tool = AITool::claudeCode,
                        const QString& project = "p")
{
    UsageEvent event;
    event.tool = tool;
    event.timestamp = at;
    event.model = model;
    event.project = project;
    event.output = tokens;
    return event;
}

QDateTime berlin(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), summaryZone);
}

} // namespace

TEST(UsageSummary, PeriodBoundaries)
{
    const QDateTime now = berlin(2025, 6, 10, 3, 0);
    struct Case {
        QDateTime at;
        bool today, fiveHours, week;
        int day;
    };
    const Case cases[] = {
        {now, true, true, true, 6},
        {now.addSecs(1), false, false, false, -1},
        {berlin(2025, 6, 9, 23, 59), false, true, true, 5},
        {berlin(2025, 6, 9, 21, 0), false, false, true, 5},
        {berlin(2025, 6, 4, 0, 0), false, false, true, 0},
        {berlin(2025, 6, 3, 23, 59, 59), false, false, false, -1},
    };
    for (const Case& c : cases) {
        const UsageSummary summary = UsageSummary::make({summaryEvent(c.at, 7)}, now, summaryZone);
        EXPECT_EQ(summary.today, c.today ? 7 : 0) << c.at.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(summary.lastFiveHours, c.fiveHours ? 7 : 0) << c.at.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(summary.lastSevenDays, c.week ? 7 : 0) << c.at.toString(Qt::ISODate).toStdString();
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(summary.perDay[size_t(day)], day == c.day ? 7 : 0) << day;
    }
}

TEST(UsageSummary, DaysFollowTheCalendarAcrossAClockChange)
{
    // 30 March 2025: Berlin moved to summer time; the week still has seven calendar days.
    const QDateTime now = berlin(2025, 4, 2, 12, 0);
    const UsageSummary summary = UsageSummary::make(
        {summaryEvent(berlin(2025, 3, 27, 0, 0), 1), summaryEvent(berlin(2025, 3, 30, 23, 30), 2),
         summaryEvent(berlin(2025, 3, 31, 0, 0), 4)},
        now, summaryZone);
    EXPECT_EQ(summary.perDay, (std::array<int64_t, 7>{1, 0, 0, 2, 4, 0, 0}));
}

TEST(UsageSummary, RankingsToolsAndKinds)
{
    const QDateTime now = berlin(2025, 6, 10, 12, 0);
    UsageEvent mixed = summaryEvent(now.addSecs(-60), 0, "Big", AITool::claudeCode, "shop");
    mixed.input = 100;
    mixed.cacheRead = 300;
    mixed.cacheWrite = 500;
    const UsageSummary summary = UsageSummary::make(
        {summaryEvent(now.addSecs(-10), 500, "small"), mixed, summaryEvent(now.addSecs(-20), 0, "big")}, now,
        summaryZone);
    ASSERT_EQ(summary.byModel.size(), 3); // names differ by case: separate rows
    EXPECT_EQ(summary.byModel[0], (UsageSummary::Row{"Big", 900}));
    EXPECT_EQ(summary.byModel[1], (UsageSummary::Row{"small", 500}));
    EXPECT_EQ(summary.byProject[0], (UsageSummary::Row{"shop", 900}));
    EXPECT_EQ(summary.byTool.size(), 1u);
    EXPECT_EQ(summary.byTool.at(AITool::claudeCode), 1400);
    EXPECT_EQ(summary.weekInput, 100);
    EXPECT_EQ(summary.weekOutput, 500);
    EXPECT_EQ(summary.weekCacheRead, 300);
    EXPECT_EQ(summary.weekCacheWrite, 500);
    EXPECT_EQ(UsageSummary::make({}, now, summaryZone), UsageSummary{});
}

TEST(UsageSummary, CompactCounts)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {-5, "-5"}, {1000, "1.0K"}, {1234, "1.2K"}, {9999, "10.0K"}, {10000, "10K"},
        {12345, "12K"}, {999999, "1000K"}, {1000000, "1.0M"}, {1234567, "1.2M"}, {999999999, "1000.0M"},
        {1000000000, "1.0B"}, {2500000000, "2.5B"},
        // Exact ties go to the even digit, as C's fixed-point formatting does.
        {1250, "1.2K"}, {1350, "1.4K"}, {12500, "12K"}, {13500, "14K"}, {1250000, "1.2M"}, {1250000000, "1.2B"},
        {1251, "1.3K"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(UsageSummary::compact(count), QString::fromLatin1(text)) << count;
}

namespace {

UsageEvent tallyEvent(QRandomGenerator& random, const QDateTime& around)
{
    UsageEvent event;
    event.tool = random.bounded(2) ? AITool::claudeCode : AITool::codex;
    // From nine days back to two hours ahead: old, in the week, today, and
    // ahead of the clock.
    event.timestamp = around.addSecs(qint64(random.bounded(9 * 86400 + 7200)) - 9 * 86400);
    event.model = QStringLiteral("model-%1").arg(random.bounded(4));
    event.project = QStringLiteral("project-%1").arg(random.bounded(5));
    event.input = random.bounded(1000);
    event.output = random.bounded(2) ? random.bounded(500) : 0;
    event.cacheRead = random.bounded(3000);
    event.cacheWrite = random.bounded(100);
    if (random.bounded(20) == 0)
        event.input = event.output = event.cacheRead = event.cacheWrite = 0; // a row with no tokens still shows
    return event;
}

} // namespace

TEST(UsageTally, EveryStepEqualsAFreshSummary)
{
    // Across Berlin's move to summer time, with midnight and the five-hour
    // edge passed between steps, replies arriving out of order and ahead of
    // the clock, and the clock set back a little and then a lot.
    QRandomGenerator random(71);
    QDateTime now(QDate(2025, 3, 30), QTime(23, 10), summaryZone);
    QList<UsageEvent> events;
    for (int index = 0; index < 400; ++index)
        events.append(tallyEvent(random, now));
    UsageTally tally(summaryZone);
    tally.reset(events, now);
    const qint64 steps[] = {0, 60, 1800, 3600, 5 * 3600, 1, -600, 86400, 90000, -7200, 400000, -20 * 86400};
    for (const qint64 step : steps) {
        now = now.addSecs(step);
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        for (int index = 0; index < 30; ++index) {
            events.append(tallyEvent(random, now));
            tally.add(events.last());
        }
        auto summary = tally.summary(now);
        if (step <= -7200) {
            EXPECT_FALSE(summary) << "set back past the replies it keeps one by one";
            tally.reset(events, now);
            summary = tally.summary(now);
        }
        ASSERT_TRUE(summary);
        EXPECT_EQ(*summary, UsageSummary::make(events, now, summaryZone));
    }
}

TEST(UsageTally, FollowsAScannersGatheringsAndAppends)
{
    QRandomGenerator random(26);
    const QDateTime now(QDate(2025, 6, 10), QTime(12, 0), summaryZone);
    QList<UsageEvent> events;
    for (int index = 0; index < 50; ++index)
        events.append(tallyEvent(random, now));
    UsageTally tally(summaryZone);
    EXPECT_EQ(tally.follow(1, events, {}, now), UsageSummary::make(events, now, summaryZone));

    QList<UsageEvent> appended;
    for (int index = 0; index < 10; ++index)
        appended.append(tallyEvent(random, now));
    events += appended;
    EXPECT_EQ(tally.follow(1, events, appended, now.addSecs(30)), UsageSummary::make(events, now.addSecs(30), summaryZone));

    // A new gathering replaces everything, dropped replies included.
    events.remove(0, 20);
    EXPECT_EQ(tally.follow(2, events, {}, now.addSecs(60)), UsageSummary::make(events, now.addSecs(60), summaryZone));
    // The clock set back a day: the tally starts again from the events.
    EXPECT_EQ(tally.follow(2, events, {}, now.addDays(-1)), UsageSummary::make(events, now.addDays(-1), summaryZone));
}
