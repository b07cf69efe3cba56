#include "Features/Storage/Activity/DiskActivityDigest.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Features::Storage;
using ActivityKind = Core::DiskActivityEvent::Kind;

namespace {

const QTimeZone digestZone("Europe/Berlin");

QDateTime digestAt(int day, int hour, int minute = 0, int month = 3)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), digestZone);
}

Core::DiskActivityEvent activityEvent(ActivityKind kind, const QDateTime& date, qint64 bytes = 0, qint64 count = 1, const QString& summary = {})
{
    return {QUuid::createUuid(), date, kind, bytes, count, summary, std::nullopt};
}

} // namespace

TEST(DiskActivityDigest, GroupsDaysByLocalMidnightNewestFirst)
{
    const auto morning = activityEvent(ActivityKind::cleanup, digestAt(10, 9), 100);
    const auto evening = activityEvent(ActivityKind::uninstall, digestAt(10, 17, 30), 50);
    const auto scan = activityEvent(ActivityKind::scan, digestAt(10, 12), 9000);
    const auto late = activityEvent(ActivityKind::cleanup, digestAt(10, 23, 59));
    const auto next = activityEvent(ActivityKind::compress, digestAt(11, 0, 1));
    const auto days = DiskActivityDigest::days({morning, evening, scan, late, next}, digestZone);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days.at(0).start, digestAt(11, 0));
    EXPECT_EQ(days.at(1).events, (QList<Core::DiskActivityEvent>{late, evening, scan, morning}));
    EXPECT_EQ(days.at(1).givenBack(), 150);
    EXPECT_TRUE(DiskActivityDigest::days({}, digestZone).isEmpty());
}

TEST(DiskActivityDigest, CountsThisMonthUpToNowAndWeeksOldestFirst)
{
    const QDateTime now = digestAt(1, 0, 5);
    const QList<Core::DiskActivityEvent> events{activityEvent(ActivityKind::cleanup, digestAt(1, 0, 1), 10), activityEvent(ActivityKind::uninstall, now.addSecs(1), 20),
        activityEvent(ActivityKind::compress, digestAt(1, 0, 2), 40), activityEvent(ActivityKind::cleanup, digestAt(28, 23, 0, 2), 80)};
    EXPECT_EQ(DiskActivityDigest::thisMonth(events, now, digestZone), 10);
    const auto weeks = DiskActivityDigest::weeklyTotals(events, 8, now, Qt::Monday, digestZone);
    ASSERT_EQ(weeks.size(), 8);
    // The week runs to its end, past now.
    EXPECT_EQ(weeks.last(), 110);
    EXPECT_EQ(weeks.first(), 0);
    EXPECT_TRUE(DiskActivityDigest::weeklyTotals(events, 0, now, Qt::Monday, digestZone).isEmpty());
}

TEST(DiskActivityDigest, RecentScansAreTheLatestUpToTheLimit)
{
    QList<Core::DiskActivityEvent> events;
    for (int day = 1; day <= 5; ++day)
        events += {activityEvent(ActivityKind::scan, digestAt(day, 8)), activityEvent(ActivityKind::cleanup, digestAt(day, 9)), activityEvent(ActivityKind::cleanup, digestAt(day, 10))};
    const auto latest = DiskActivityDigest::recentScans(events, 3);
    ASSERT_EQ(latest.size(), 3);
    EXPECT_EQ(latest.first().date, digestAt(5, 8));
    EXPECT_EQ(latest.last().date, digestAt(3, 8));
    EXPECT_EQ(DiskActivityDigest::recentScans(events.mid(0, 4), 10).size(), 2);
    EXPECT_TRUE(DiskActivityDigest::recentScans(events, 0).isEmpty());
}

TEST(DiskActivityDigest, TitlesSayWhatWasDone)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        Core::DiskActivityEvent event;
        QString title;
    } cases[] = {
        {activityEvent(ActivityKind::cleanup, digestAt(1, 1), 0, 1), QStringLiteral("Moved 1 item to the Trash")},
        {activityEvent(ActivityKind::cleanup, digestAt(1, 1), 0, 0), QStringLiteral("Moved 0 items to the Trash")},
        {activityEvent(ActivityKind::cleanup, digestAt(1, 1), 0, 12345), QStringLiteral("Moved 12345 items to the Trash")},
        {activityEvent(ActivityKind::uninstall, digestAt(1, 1), 0, 1, QStringLiteral("Files of an app")), QStringLiteral("Uninstalled the files of an app")},
        {activityEvent(ActivityKind::uninstall, digestAt(1, 1), 0, 1, QStringLiteral("files left")), QStringLiteral("Uninstalled files left")},
        {activityEvent(ActivityKind::compress, digestAt(1, 1), 0, 2), QStringLiteral("Compressed 2 files")},
        {activityEvent(ActivityKind::scan, digestAt(1, 1), 0, 12345), QStringLiteral("Found 12,345 items")},
        {activityEvent(ActivityKind::scan, digestAt(1, 1), 0, 1), QStringLiteral("Found 1 item")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(DiskActivityDigest::title(row.event), row.title);
    QLocale::setDefault(previous);
}
