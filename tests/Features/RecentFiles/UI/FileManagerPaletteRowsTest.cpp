#include "Features/RecentFiles/UI/RecentFilesFeature.h"

#include "Features/RecentFiles/FileManagerPaletteRows.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/ContributedRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"
#include "Shell/Panel/MainPanelModel.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

TEST(FileManagerPaletteRows, PasteNeedsAnImageAndBothHelpersNeedTheAppInFront)
{
    const QList<Shell::Action> rows = FileManagerPaletteRows::rows(false, {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).title(), "Rename the selected file-manager item");
    EXPECT_EQ(rows.at(2).requirement(), "There is no image on the clipboard");
    EXPECT_TRUE(rows.at(1).needsFrontmostApp());
    EXPECT_TRUE(rows.at(2).needsFrontmostApp());
    EXPECT_EQ(FileManagerPaletteRows::rows(true, {}).at(2).requirement(), std::nullopt);
    const QList<Shell::Action> untold = FileManagerPaletteRows::rows(true, {}, false);
    ASSERT_EQ(untold.size(), 1) << "a file manager that tells nothing gets no helper rows";
    EXPECT_EQ(untold.at(0).id(), "files.downloads");
}

// Today's screenshots give way to downloads of any age, and the panel shows.
TEST(FileManagerPaletteRows, DownloadsNarrowTheRecentFilesAndOpenTheirSection)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& recent = features.install<RecentFilesFeature>(features.fakes(), features.defaults());
    recent.service().setFilter({RecentFileAge::today, {RecentFileKind::screenshot}});
    const std::optional<Shell::Action> row = contributedRow(
        features.contributions(), Shell::PaletteSlot::cameraAndFileManager, QStringLiteral("files.downloads"));
    ASSERT_TRUE(row);
    row->run()();
    EXPECT_EQ(recent.service().filter(), (RecentFileFilter{RecentFileAge::any, {RecentFileKind::download}}));
    EXPECT_TRUE(features.context().panel.controller().isVisible());
    features.context().panel.controller().hide();
}
