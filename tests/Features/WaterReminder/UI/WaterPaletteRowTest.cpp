#include "Features/WaterReminder/UI/WaterReminderFeature.h"

#include "Features/WaterReminder/UI/WaterReminderPresenter.h"
#include "Features/WaterReminder/WaterReminderCoordinator.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/ContributedRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using namespace Features::WaterReminder;

// Before launch installed the reminder's wiring the row installs it, once,
// and plays the reminder as a preview that counts nothing.
TEST(WaterPaletteRow, InstallsTheWiringOnceThenPlaysAPreview)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& water = features.install<WaterReminderFeature>(features.fakes(), features.defaults());
    const std::optional<Shell::Action> row =
        contributedRow(features.contributions(), Shell::PaletteSlot::waterReminder, QStringLiteral("water.showNow"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title(), "Show the water reminder now");
    EXPECT_FALSE(water.coordinator().isInstalled());
    row->run()();
    EXPECT_TRUE(water.coordinator().isInstalled());
    EXPECT_TRUE(water.presenter().isShowing());
    EXPECT_TRUE(water.presenter().isPreview());
    water.presenter().dismiss();
    row->run()();
    EXPECT_TRUE(water.coordinator().isInstalled());
    EXPECT_TRUE(water.presenter().isShowing());
    water.presenter().dismiss();
}
