#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Cleanup/StorageOverview.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

constexpr qint64 overviewGigabyte = 1'000'000'000;

// A model whose only find is `found` bytes of caches on the given volume.
std::unique_ptr<DiskCleanupModel> modelFinding(qint64 found, std::optional<DiskVolumeSpace> volume)
{
    DiskCategories::Found results;
    if (found > 0)
        results.items = {{QStringLiteral("/h/.cache"), QStringLiteral("Caches"), QStringLiteral("Tool"), QStringLiteral("/h/.cache"),
                          Core::ReclaimableSafety::regenerates, QString(), found, 1}};
    auto model = std::make_unique<DiskCleanupModel>(DiskCleanupModel::Source([results] { return std::optional(results); }),
                                                    [volume] { return volume; });
    model->rebuild();
    return model;
}

QMap<QString, qint64> sliceBytes(const StorageOverview& overview)
{
    QMap<QString, qint64> bytes;
    for (const StorageOverview::Slice& slice : overview.slices)
        bytes.insert(slice.id, slice.bytes);
    return bytes;
}

} // namespace

TEST(StorageOverview, DividesTheUsedSpaceIntoWhatWasFoundTheAppsAndTheRest)
{
    struct Case {
        qint64 found;
        qint64 apps;
        qint64 appsSlice;
        qint64 elseSlice;
    };
    // A volume of 500 GB with 100 GB free.
    for (const Case& c : {Case{40, 30, 30, 330}, Case{390, 30, 10, 0}, Case{450, 30, 0, 0}}) {
        const auto model = modelFinding(c.found * overviewGigabyte, DiskVolumeSpace{QStringLiteral("Data"), 500 * overviewGigabyte, 100 * overviewGigabyte});
        const StorageOverview overview = StorageOverview::make(*model, c.apps * overviewGigabyte);
        EXPECT_EQ(sliceBytes(overview),
                  (QMap<QString, qint64>{{QStringLiteral("caches"), c.found * overviewGigabyte},
                                         {QStringLiteral("apps"), c.appsSlice * overviewGigabyte},
                                         {QStringLiteral("else"), c.elseSlice * overviewGigabyte}}))
            << c.found;
        EXPECT_EQ(overview.slices.first().id, QStringLiteral("caches"));
        ASSERT_EQ(overview.totals.size(), 3);
        EXPECT_EQ(overview.totals[2].bytes, (c.appsSlice + c.elseSlice) * overviewGigabyte);
        EXPECT_EQ(overview.totals[2].title, QStringLiteral("Kept on your computer"));
        EXPECT_EQ(overview.whole, 500 * overviewGigabyte);
        EXPECT_EQ(overview.volumeLine, QStringLiteral("400 GB used of 500 GB, 100 GB free"));
    }
}

TEST(StorageOverview, WithoutAVolumeOrAnAppsSizeLeavesThoseSlicesOut)
{
    const auto unknown = modelFinding(0, std::nullopt);
    const StorageOverview blank = StorageOverview::make(*unknown, 30 * overviewGigabyte);
    EXPECT_EQ(blank.volumeName, QStringLiteral("This computer"));
    EXPECT_EQ(blank.volumeLine, QStringLiteral("—"));
    EXPECT_EQ(blank.whole, 0);
    EXPECT_TRUE(blank.slices.isEmpty());
    ASSERT_EQ(blank.totals.size(), 2);
    EXPECT_EQ(blank.totals[0].title, QStringLiteral("Safe to clear"));
    EXPECT_EQ(blank.totals[1].title, QStringLiteral("Worth a look"));
    EXPECT_EQ(blank.safeTotal, 0);

    const auto noApps = modelFinding(40 * overviewGigabyte, DiskVolumeSpace{QStringLiteral("Data"), 500 * overviewGigabyte, 100 * overviewGigabyte});
    EXPECT_EQ(sliceBytes(StorageOverview::make(*noApps, std::nullopt)),
              (QMap<QString, qint64>{{QStringLiteral("caches"), 40 * overviewGigabyte}, {QStringLiteral("else"), 360 * overviewGigabyte}}));
}
