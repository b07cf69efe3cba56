#include "Features/Storage/Activity/ActivityPageTexts.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

using namespace Features::Storage;
using Texts = ActivityPageTexts;

namespace {

StorageChange changed(const char* name, std::optional<qint64> before, std::optional<qint64> after)
{
    return {QStringLiteral("/h/") + QString::fromLatin1(name), QString::fromLatin1(name), before, after};
}

} // namespace

TEST(ActivityPageTexts, SecondsKeepOneDecimalUnderTenAndRoundHalvesUpFromThere)
{
    struct Case {
        double duration;
        const char* text;
    };
    for (const Case& c : {Case{3.24, "3.2 s"}, Case{42.5, "43 s"}, Case{9.96, "10.0 s"}, Case{12.3, "12 s"}, Case{0, "0.0 s"},
                          Case{std::nan(""), "—"}, Case{1e300, "—"}})
        EXPECT_EQ(Texts::seconds(c.duration), QString::fromUtf8(c.text)) << c.duration;
}

TEST(ActivityPageTexts, CountsAndTotalsReadAsTheyShould)
{
    EXPECT_EQ(Texts::subtitle(0), QStringLiteral("Nothing moved to the Trash yet"));
    EXPECT_EQ(Texts::subtitle(1'500'000'000), QStringLiteral("1.5 GB moved to the Trash"));
    EXPECT_EQ(Texts::thisMonthText(0), QStringLiteral("Nothing yet this month"));
    EXPECT_EQ(Texts::thisMonthText(2'000'000), QStringLiteral("+2.0 MB this month"));
    EXPECT_EQ(Texts::smallerCopiesText(1), QStringLiteral("1 smaller copy made"));
    EXPECT_EQ(Texts::smallerCopiesText(0), QStringLiteral("0 smaller copies made"));
    EXPECT_EQ(Texts::counted(1, QStringLiteral("cleanup"), QStringLiteral("cleanups")), QStringLiteral("cleanup"));
    EXPECT_EQ(Texts::counted(2, QStringLiteral("cleanup"), QStringLiteral("cleanups")), QStringLiteral("cleanups"));

    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
    Core::DiskActivityEvent scan{QUuid::createUuid(), now.addSecs(-7200), Core::DiskActivityEvent::Kind::scan, 0, 0, QString(), 42.5};
    EXPECT_EQ(Texts::lastScanText(scan, now), QStringLiteral("Last scan 2 hours ago, 43 s"));
    EXPECT_EQ(Texts::eventSubtitle(scan), QStringLiteral("Measured, 43 s"));
    scan.duration = 12.3;
    scan.summary = QStringLiteral("Data");
    EXPECT_EQ(Texts::eventSubtitle(scan), QStringLiteral("Data, 12 s"));
    scan.kind = Core::DiskActivityEvent::Kind::uninstall;
    EXPECT_EQ(Texts::eventSubtitle(scan), QStringLiteral("Moved to the Trash"));
    EXPECT_EQ(Texts::sinceText({scan}), QStringLiteral("Since March 2026"));
    scan.kind = Core::DiskActivityEvent::Kind::compress;
    EXPECT_EQ(Texts::sinceText({scan}), QStringLiteral("Space returns when the Trash is emptied"));
}

TEST(ActivityPageTexts, DaysAreTodayYesterdayOrWrittenOut)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc());
    EXPECT_EQ(Texts::dayTitle(QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()), now), QStringLiteral("Today"));
    EXPECT_EQ(Texts::dayTitle(QDateTime(QDate(2026, 3, 9), QTime(0, 0), QTimeZone::utc()), now), QStringLiteral("Yesterday"));
    EXPECT_EQ(Texts::dayTitle(QDateTime(QDate(2026, 3, 7), QTime(0, 0), QTimeZone::utc()), now), QStringLiteral("Saturday 7 March"));
}

TEST(ActivityPageTexts, WeekBarsStackCleanupsAndUninstallsAndSkipEmptyWeeks)
{
    const QDateTime first(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const QDateTime second = first.addDays(7);
    const QList<Core::DiskActivityLog::Week> weeks{
        {first, {{Core::DiskActivityEvent::Kind::cleanup, 100}, {Core::DiskActivityEvent::Kind::uninstall, 50}, {Core::DiskActivityEvent::Kind::scan, 9}}},
        {second, {}}};
    const QList<Texts::WeekBar> bars = Texts::weekBars(weeks);
    EXPECT_EQ(bars, (QList<Texts::WeekBar>{{first, Core::DiskActivityEvent::Kind::cleanup, 100}, {first, Core::DiskActivityEvent::Kind::uninstall, 50}}));
    EXPECT_EQ(bars.first().id(), QString::number(double(first.toSecsSinceEpoch()), 'g', 17) + QStringLiteral("cleanup"));
    EXPECT_EQ(Texts::weekLabel(second, second), QStringLiteral("This week"));
    EXPECT_EQ(Texts::weekLabel(first, second), QStringLiteral("Mar 2"));
}

TEST(ActivityPageTexts, SnapshotsShowTheFiveLargestChangesEachWayAndOnlyPlacesMeasuredTwice)
{
    const Texts::Snapshots none = Texts::snapshots(0, std::nullopt, {});
    EXPECT_FALSE(none.badge);
    EXPECT_TRUE(none.message.startsWith(QStringLiteral("Each scan in Cleanup keeps a snapshot")));
    const Texts::Snapshots one = Texts::snapshots(1, std::nullopt, {});
    EXPECT_EQ(one.badge, QStringLiteral("1 kept"));
    EXPECT_TRUE(one.message.startsWith(QStringLiteral("One snapshot so far.")));

    const QDateTime previous(QDate(2026, 3, 9), QTime(8, 0));
    const Texts::Snapshots still = Texts::snapshots(2, previous, {changed("same", 5, 5), changed("new", std::nullopt, 9)});
    EXPECT_TRUE(still.since && still.since->startsWith(QStringLiteral("Since the scan of ")));
    EXPECT_EQ(still.message, QStringLiteral("Nothing grew or shrank."));

    QList<StorageChange> changes;
    for (int index = 0; index < 7; ++index)
        changes.append(changed(qPrintable(QStringLiteral("grew%1").arg(index)), 0, 7000 - index * 1000));
    changes.append(changed("shrank", 3'000'000, 1'000'000));
    changes.append(changed("gone", 5, std::nullopt));
    const Texts::Snapshots card = Texts::snapshots(3, previous, changes);
    ASSERT_EQ(card.grew.size(), 5);
    EXPECT_EQ(card.grew.first().name, QStringLiteral("grew0"));
    EXPECT_EQ(card.grew.last().name, QStringLiteral("grew4"));
    ASSERT_EQ(card.shrank.size(), 1);
    EXPECT_TRUE(card.message.isEmpty());
    EXPECT_EQ(Texts::deltaText(card.grew.first()), QStringLiteral("+7.0 KB"));
    EXPECT_EQ(Texts::deltaText(card.shrank.first()), QStringLiteral("-2.0 MB"));
}
