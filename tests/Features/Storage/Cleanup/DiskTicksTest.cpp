#include "Features/Storage/Cleanup/DiskKeptSpace.h"
#include "Features/Storage/Cleanup/DiskTicks.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"

#include "Platform/Storage/Fake/FakeVolumeInfo.h"

#include <gtest/gtest.h>

using namespace Features::Storage;
using TickSafety = Core::ReclaimableSafety;

namespace {

DiskCandidate tickCandidate(const QString& path, qint64 bytes, TickSafety safety = TickSafety::regenerates)
{
    return DiskCandidate{path, path, QString(), bytes, safety, QString(), std::nullopt, false};
}

DiskCategory tickCategory(DiskCategoryKind kind, QList<DiskCandidate> candidates)
{
    return DiskCategory{kind, std::move(candidates)};
}

const DiskCategory cachesCategory = tickCategory(DiskCategoryKind::caches, {tickCandidate(QStringLiteral("/c"), 10)});
const DiskCategory logsCategory = tickCategory(DiskCategoryKind::logs, {tickCandidate(QStringLiteral("/l"), 20)});
const DiskCategory xcodeCategory = tickCategory(DiskCategoryKind::xcodeBuildData, {tickCandidate(QStringLiteral("/x"), 30)});
const DiskCategory buildCategory = tickCategory(DiskCategoryKind::projectBuildOutput,
    {tickCandidate(QStringLiteral("/p/a"), 3), tickCandidate(QStringLiteral("/p/b"), 2), tickCandidate(QStringLiteral("/p/c"), 1)});

} // namespace

TEST(DiskTicks, DefaultsTickOnlySafeKindsThatAllRebuildAndNeverOverrideADecision)
{
    DiskTicks ticks;
    ticks.applyDefaults({cachesCategory, logsCategory, xcodeCategory, buildCategory});
    EXPECT_EQ(ticks.ticked, (QSet<DiskCategoryKind>{DiskCategoryKind::caches, DiskCategoryKind::logs, DiskCategoryKind::xcodeBuildData}));

    DiskCategory mixedCaches = cachesCategory;
    mixedCaches.candidates.append(tickCandidate(QStringLiteral("/c2"), 1, TickSafety::redownloads));
    ticks.applyDefaults({mixedCaches});
    EXPECT_FALSE(ticks.ticked.contains(DiskCategoryKind::caches));

    ticks.setKind(DiskCategoryKind::logs, false, logsCategory);
    DiskCategory otherLogs = tickCategory(DiskCategoryKind::logs, {tickCandidate(QStringLiteral("/l2"), 5)});
    ticks.applyDefaults({otherLogs});
    EXPECT_FALSE(ticks.ticked.contains(DiskCategoryKind::logs));
    EXPECT_TRUE(ticks.ticked.contains(DiskCategoryKind::xcodeBuildData));
}

TEST(DiskTicks, TickingOneCandidateOfAnUntickedKindChoosesItAlone)
{
    DiskTicks ticks;
    ticks.setCandidate(buildCategory.candidates.at(1), true, buildCategory);
    EXPECT_TRUE(ticks.ticked.contains(DiskCategoryKind::projectBuildOutput));
    EXPECT_EQ(ticks.excluded, (QSet<QString>{QStringLiteral("/p/a"), QStringLiteral("/p/c")}));
    EXPECT_EQ(ticks.tickedTotal(buildCategory), 2);
    EXPECT_EQ(ticks.chosen({cachesCategory, buildCategory}),
              (QList<DiskTicks::Choice>{{buildCategory.candidates.at(1), DiskCategoryKind::projectBuildOutput}}));

    // Unticking the last chosen one unticks the kind and forgets its exclusions.
    ticks.setCandidate(buildCategory.candidates.at(1), false, buildCategory);
    EXPECT_FALSE(ticks.ticked.contains(DiskCategoryKind::projectBuildOutput));
    EXPECT_TRUE(ticks.excluded.isEmpty());
    EXPECT_EQ(ticks.tickedTotal(buildCategory), 0);
    ticks.setKind(DiskCategoryKind::projectBuildOutput, true, buildCategory);
    EXPECT_EQ(ticks.tickedTotal(buildCategory), 6);
}

TEST(DiskTicks, UntickingAKindKeepsItsExclusionsUntilTickedWithItsCategory)
{
    DiskTicks ticks;
    ticks.setKind(DiskCategoryKind::projectBuildOutput, true, buildCategory);
    ticks.setCandidate(buildCategory.candidates.at(0), false, buildCategory);
    ticks.setKind(DiskCategoryKind::projectBuildOutput, false, buildCategory);
    EXPECT_EQ(ticks.excluded, QSet<QString>{QStringLiteral("/p/a")});
    ticks.setKind(DiskCategoryKind::projectBuildOutput, true, std::nullopt);
    EXPECT_EQ(ticks.tickedTotal(buildCategory), 3);
    ticks.setKind(DiskCategoryKind::projectBuildOutput, true, buildCategory);
    EXPECT_EQ(ticks.tickedTotal(buildCategory), 6);
    EXPECT_TRUE(DiskTicks().chosen({buildCategory}).isEmpty());
}

TEST(DiskVolumeSpace, ReadsSizeAndLabelOrNothing)
{
    Platform::Fake::FakeVolumeInfo volumes;
    EXPECT_FALSE(DiskVolumeSpace::read(QStringLiteral("/home/ana"), volumes));
    volumes.reading = Platform::VolumeInfo::Reading{std::nullopt, 0, 5};
    EXPECT_FALSE(DiskVolumeSpace::read(QStringLiteral("/home/ana"), volumes));
    volumes.reading = Platform::VolumeInfo::Reading{std::nullopt, 1000, std::nullopt};
    EXPECT_EQ(DiskVolumeSpace::read(QStringLiteral("/home/ana"), volumes), (DiskVolumeSpace{QStringLiteral("This computer"), 1000, 0}));
    volumes.reading = Platform::VolumeInfo::Reading{QStringLiteral("Data"), 1000, 400};
    EXPECT_EQ(DiskVolumeSpace::read(QStringLiteral("/home/ana"), volumes), (DiskVolumeSpace{QStringLiteral("Data"), 1000, 400}));
}

TEST(DiskKeptSpace, SplitsTheUsedSpaceAndClampsAtZero)
{
    const DiskVolumeSpace volume{QStringLiteral("Data"), 1000, 400}; // 600 used
    const struct {
        qint64 found;
        std::optional<qint64> applications;
        DiskKeptSpace expected;
    } cases[] = {
        {100, 200, {200, 300}},
        {100, std::nullopt, {std::nullopt, 500}},
        {700, 50, {0, 0}},
        {100, 900, {500, 0}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(DiskKeptSpace::split(volume, row.found, row.applications), row.expected) << row.found;
    EXPECT_EQ(DiskKeptSpace::split({QString(), 100, 300}, 0, 10), (DiskKeptSpace{0, 0}));
}
