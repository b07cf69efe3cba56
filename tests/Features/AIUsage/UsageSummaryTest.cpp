#include "Features/AIUsage/UsageSummary.h"

#include <gtest/gtest.h>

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
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(UsageSummary::compact(count), QString::fromLatin1(text)) << count;
}
