#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"
#include "Features/Storage/Scan/StorageService.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::Storage;
using Safety = Core::ReclaimableSafety;

namespace {

ReclaimableItem cleanupPlace(const QString& path, Safety safety, qint64 bytes)
{
    return {path, QStringLiteral("Cache"), QStringLiteral("Tool"), path, safety, QStringLiteral("Rebuilt on use."), bytes, 1};
}

const QDateTime cleanupNow(QDate(2026, 3, 10), QTime(12, 0));

// Scan results a test edits between rebuilds, and the volume it reports.
class CleanupModelResults : public testing::Test {
protected:
    CleanupModelResults()
    {
        found.items = {cleanupPlace(QStringLiteral("/h/.cache/web"), Safety::regenerates, 300),
                       cleanupPlace(QStringLiteral("/h/.cache/fonts"), Safety::regenerates, 100),
                       cleanupPlace(QStringLiteral("/h/.npm"), Safety::redownloads, 200)};
        found.largeOldFiles = {{QStringLiteral("/h/Videos/trip.mov"), 5000, cleanupNow.addDays(-400)}};
    }

    std::unique_ptr<DiskCleanupModel> model()
    {
        return std::make_unique<DiskCleanupModel>(DiskCleanupModel::Source([this] { return std::optional(found); }),
                                                  [this] { return volume; }, [] { return cleanupNow; });
    }

    static const DiskCategory& category(const DiskCleanupModel& model, DiskCategoryKind kind)
    {
        for (const DiskCategory& category : model.categories()) {
            if (category.kind == kind)
                return category;
        }
        throw std::logic_error("no such category");
    }

    DiskCategories::Found found;
    std::optional<DiskVolumeSpace> volume = DiskVolumeSpace{QStringLiteral("Data"), 1000, 400};
};

} // namespace

TEST(DiskCleanupModel, WithoutAServiceStaysEmpty)
{
    int volumeReads = 0;
    DiskCleanupModel model(static_cast<StorageService*>(nullptr), [&] {
        ++volumeReads;
        return std::optional(DiskVolumeSpace{QStringLiteral("Data"), 1, 1});
    });
    model.rebuild();
    EXPECT_TRUE(model.categories().isEmpty());
    EXPECT_FALSE(model.volume());
    EXPECT_EQ(model.ticks(), DiskTicks());
    EXPECT_EQ(volumeReads, 0);
}

TEST(DiskCleanupModel, FollowsItsServiceUntilTheServiceGoes)
{
    QTemporaryDir home;
    StorageService::Environment environment{HomePlaces::under(home.path()), home.filePath(QStringLiteral("Downloads")), {},
                                            SnapshotStore(home.filePath(QStringLiteral("support"))), nullptr, nullptr,
                                            nullptr, [] { return cleanupNow; }};
    auto service = std::make_unique<StorageService>(environment);
    std::optional<DiskVolumeSpace> volume = DiskVolumeSpace{QStringLiteral("Data"), 1000, 400};
    DiskCleanupModel model(service.get(), [&] { return volume; });
    // The first rebuild runs at once.
    EXPECT_EQ(model.volume(), volume);

    QSignalSpy volumeChanges(&model, &DiskCleanupModel::volumeChanged);
    volume.reset();
    emit service->stateChanged();
    EXPECT_FALSE(model.volume());
    EXPECT_EQ(volumeChanges.size(), 1);

    service.reset();
    volume = DiskVolumeSpace{QStringLiteral("Data"), 1000, 100};
    model.rebuild();
    EXPECT_FALSE(model.volume());
}

TEST_F(CleanupModelResults, UnchangedRebuildsPublishNothingAndTheTicksThePersonSetSurvive)
{
    auto cleanup = model();
    cleanup->rebuild();
    ASSERT_EQ(cleanup->categories().size(), 3);
    // Only the safe kind whose items all rebuild is ticked by default.
    EXPECT_EQ(cleanup->ticks().ticked, QSet<DiskCategoryKind>{DiskCategoryKind::caches});
    cleanup->setKindTicked(DiskCategoryKind::caches, false);

    QSignalSpy categories(cleanup.get(), &DiskCleanupModel::categoriesChanged);
    QSignalSpy ticks(cleanup.get(), &DiskCleanupModel::ticksChanged);
    QSignalSpy volumes(cleanup.get(), &DiskCleanupModel::volumeChanged);
    cleanup->rebuild();
    cleanup->rebuild();
    EXPECT_EQ(categories.size() + ticks.size() + volumes.size(), 0);
    EXPECT_FALSE(cleanup->ticks().ticked.contains(DiskCategoryKind::caches));

    // New results: a logs kind nobody decided gets its default, caches stay unticked.
    found.items.append(cleanupPlace(QStringLiteral("/h/Library/Logs"), Safety::regenerates, 50));
    cleanup->rebuild();
    EXPECT_EQ(categories.size(), 1);
    EXPECT_EQ(cleanup->ticks().ticked, QSet<DiskCategoryKind>{DiskCategoryKind::logs});

    volume.reset();
    cleanup->rebuild();
    EXPECT_EQ(volumes.size(), 1);
    EXPECT_FALSE(cleanup->volume());
}

TEST_F(CleanupModelResults, ACategoryShowsOffPartialOrOnFromTheTicksAndExclusions)
{
    auto cleanup = model();
    cleanup->rebuild();
    const DiskCategory caches = category(*cleanup, DiskCategoryKind::caches);
    EXPECT_EQ(cleanup->tickState(caches), Core::TickState::on);
    EXPECT_EQ(cleanup->tickState(category(*cleanup, DiskCategoryKind::largeFiles)), Core::TickState::off);

    cleanup->setCandidateTicked(caches.candidates.first(), false, caches);
    EXPECT_EQ(cleanup->tickState(caches), Core::TickState::partial);
    EXPECT_FALSE(cleanup->isTicked(caches.candidates.first(), DiskCategoryKind::caches));
    cleanup->setCandidateTicked(caches.candidates.last(), false, caches);
    EXPECT_EQ(cleanup->tickState(caches), Core::TickState::off);
    // Ticking one item of an unticked category ticks that item only.
    cleanup->setCandidateTicked(caches.candidates.first(), true, caches);
    EXPECT_EQ(cleanup->tickState(caches), Core::TickState::partial);
    cleanup->setCandidateTicked(caches.candidates.last(), true, caches);
    EXPECT_EQ(cleanup->tickState(caches), Core::TickState::on);

    const DiskCategory empty{DiskCategoryKind::logs, {}};
    EXPECT_EQ(cleanup->tickState(empty), Core::TickState::off);
    cleanup->setKindTicked(DiskCategoryKind::logs, true);
    EXPECT_EQ(cleanup->tickState(empty), Core::TickState::on);
}

TEST_F(CleanupModelResults, ChosenItemsComeInCategoryOrderAndAGroupKeepsOnlyItsKinds)
{
    auto cleanup = model();
    cleanup->rebuild();
    cleanup->setKindTicked(DiskCategoryKind::largeFiles, true);
    cleanup->setKindTicked(DiskCategoryKind::packageCaches, true);

    QStringList paths;
    for (const StagedItem& item : cleanup->chosen())
        paths.append(item.path);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/h/.cache/web"), QStringLiteral("/h/.cache/fonts"), QStringLiteral("/h/.npm"),
                                  QStringLiteral("/h/Videos/trip.mov")}));
    const QList<StagedItem> safe = cleanup->chosen(DiskCategoryGroup::safe);
    ASSERT_EQ(safe.size(), 2);
    EXPECT_EQ(safe.first().path, QStringLiteral("/h/.cache/web"));

    EXPECT_EQ(cleanup->found(), 5600);
    EXPECT_EQ(cleanup->total(DiskCategoryGroup::safe), 400);
    EXPECT_EQ(cleanup->total(DiskCategoryGroup::worthALook), 5200);
    EXPECT_EQ(cleanup->categories(DiskCategoryGroup::worthALook).size(), 2);
}

TEST(DiskCleanupModel, AStagingRecordSaysWhenTheCandidateLastChanged)
{
    DiskCandidate candidate{QStringLiteral("/h/Videos/trip.mov"), QStringLiteral("trip.mov"), QStringLiteral("~/Videos"), 5000,
                            Safety::losesState, QStringLiteral("A file, not a cache."), cleanupNow.addDays(-3), false};
    StagedItem item = DiskCleanupModel::staged(candidate, DiskCategoryKind::largeFiles, cleanupNow);
    EXPECT_EQ(item.explanation, QStringLiteral("Last changed 3d ago. A file, not a cache."));
    EXPECT_EQ(item.source, DiskCategoryKinds::title(DiskCategoryKind::largeFiles));
    EXPECT_EQ(item.category, DiskCategoryKinds::activityWord(DiskCategoryKind::largeFiles));
    EXPECT_EQ(item.bytes, 5000);
    EXPECT_EQ(item.safety, Safety::losesState);

    candidate.lastChanged.reset();
    EXPECT_EQ(DiskCleanupModel::staged(candidate, DiskCategoryKind::largeFiles, cleanupNow).explanation,
              QStringLiteral("A file, not a cache."));
}
