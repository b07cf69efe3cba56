#include "Features/Uninstaller/AppCleanupItems.h"

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

TEST(AppCleanupItems, OnlyCachesAreStagedAndARemovalCountsKnownSizesOnly)
{
    using Kind = AppLeftover::Kind;
    const struct {
        Kind kind;
        Core::ReclaimableSafety safety;
    } table[] = {
        {Kind::application, Core::ReclaimableSafety::redownloads}, {Kind::support, Core::ReclaimableSafety::losesState},
        {Kind::cache, Core::ReclaimableSafety::regenerates}, {Kind::preferences, Core::ReclaimableSafety::losesState},
        {Kind::container, Core::ReclaimableSafety::losesState}, {Kind::savedState, Core::ReclaimableSafety::regenerates},
        {Kind::logs, Core::ReclaimableSafety::regenerates}, {Kind::launchAgent, Core::ReclaimableSafety::losesState},
    };
    for (const auto& row : table)
        EXPECT_EQ(AppCleanupItems::safety(row.kind), row.safety) << AppLeftover::rawValue(row.kind).toStdString();

    AppLeftover app = AppLeftover::at(QStringLiteral("/home/p/Applications/A.AppImage"), Kind::application);
    app.bytes = 1000;
    AppLeftover cache = AppLeftover::at(QStringLiteral("/home/p/.cache/a"), Kind::cache);
    cache.bytes = 200;
    AppLeftover unmeasuredCache = AppLeftover::at(QStringLiteral("/home/p/.cache/A"), Kind::cache);
    const AppFootprint footprint = AppFootprint::aggregate(QStringLiteral("org.example.A"), std::nullopt, {app, cache, unmeasuredCache}, 0);
    const QList<Features::Storage::StagedItem> staged = AppCleanupItems::cacheItems(footprint);
    ASSERT_EQ(staged.size(), 2);
    EXPECT_EQ(staged[0], (Features::Storage::StagedItem{cache.path, QStringLiteral("App cache"), 200, Core::ReclaimableSafety::regenerates,
                             AppLeftover::explanation(Kind::cache), QStringLiteral("App caches")}));
    EXPECT_FALSE(staged[1].bytes);

    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const QUuid id = QUuid::createUuid();
    const auto event = AppCleanupItems::uninstallEvent({app, cache, unmeasuredCache}, now, id);
    EXPECT_EQ(event.kind, Core::DiskActivityEvent::Kind::uninstall);
    EXPECT_EQ(event.bytes, 1200);
    EXPECT_EQ(event.count, 3);
    EXPECT_EQ(event.id, id);
    EXPECT_EQ(event.date, now);
    EXPECT_FALSE(event.duration);
    EXPECT_FALSE(event.summary.isEmpty());
}
