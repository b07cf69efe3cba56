#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"
#include "Features/Storage/UI/DiskDonut.h"
#include "Features/Storage/UI/DiskOverviewSummary.h"
#include "Features/Storage/UI/RowOrGrid.h"
#include "UI/Kit/DiskFigure.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Features::Storage;

TEST(DiskOverviewSummary, ShowsTheVolumeAndStacksTheTotalsWhenTheyDoNotFit)
{
    std::optional<DiskVolumeSpace> volume = DiskVolumeSpace{QStringLiteral("Data"), 500'000'000'000, 100'000'000'000};
    DiskCategories::Found found;
    found.items = {{QStringLiteral("/h/.cache"), QStringLiteral("Caches"), QStringLiteral("Tool"), QStringLiteral("/h/.cache"),
                    Core::ReclaimableSafety::regenerates, QString(), 4'200'000'000, 1}};
    DiskCleanupModel model(DiskCleanupModel::Source([&] { return std::optional(found); }), [&] { return volume; });
    model.rebuild();

    DiskOverviewSummary summary(nullptr, model);
    summary.resize(760, 200);
    summary.show();
    EXPECT_EQ(summary.centreFigure()->value(), QStringLiteral("4.2"));
    EXPECT_EQ(summary.centreFigure()->unit(), QStringLiteral("GB"));
    EXPECT_EQ(summary.volumeName()->text(), QStringLiteral("Data"));
    EXPECT_TRUE(summary.lastScan()->isHidden());
    EXPECT_EQ(summary.donut()->whole(), 500'000'000'000);
    EXPECT_TRUE(summary.totals()->isRow());

    summary.resize(330, 300);
    EXPECT_FALSE(summary.totals()->isRow());

    volume.reset();
    model.rebuild();
    EXPECT_EQ(summary.volumeLine()->text(), QStringLiteral("—"));
    EXPECT_EQ(summary.donut()->whole(), 0);
    EXPECT_EQ(summary.overview().totals.size(), 2);
}
