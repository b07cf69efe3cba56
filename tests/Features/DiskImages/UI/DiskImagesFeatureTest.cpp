#include "Features/DiskImages/UI/DiskImagesFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/DiskImages/DiskImagesSettings.h"
#include "Features/DiskImages/UI/DiskImageInstallWindowController.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/Control.h"
#include "Support/FeatureTestContext.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

TEST(DiskImagesFeature, TheOfferSwitchStartsAndStopsTheWatchAndTheHubOpensTheWindow)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    DiskImagesFeature& diskImages = features.install<DiskImagesFeature>(fakes);
    DiskImageInstallWindowController& window = *diskImages.window();

    const auto groups = Shell::ControlCatalogue(features.contributions()).groups(false);
    const auto files = std::find_if(groups.cbegin(), groups.cend(), [](const auto& group) { return group.id == QStringLiteral("files"); });
    ASSERT_NE(files, groups.cend());
    const auto control = std::find_if(files->controls.cbegin(), files->controls.cend(),
        [](const Shell::Control& each) { return each.id == QStringLiteral("files.diskImageOffer"); });
    ASSERT_NE(control, files->controls.cend());
    EXPECT_FALSE(control->isOn());

    const auto& steps = features.contributions().launchSteps();
    const auto step = std::find_if(steps.cbegin(), steps.cend(),
        [](const auto& each) { return each.step == Shell::LaunchStep::applyDiskImageWatching; });
    ASSERT_NE(step, steps.cend());
    step->run();
    EXPECT_FALSE(window.isWatching()) << "off while the setting is absent";
    control->setOn(true);
    EXPECT_TRUE(features.defaults().rules().read(DiskImagesSettings::offersInstall));
    EXPECT_TRUE(window.isWatching());
    step->run();
    EXPECT_TRUE(window.isWatching());
    control->setOn(false);
    EXPECT_FALSE(window.isWatching());

    const Shell::Contributions::HubPlace* place = features.contributions().hubPlace(QStringLiteral("tool.diskImage"));
    ASSERT_NE(place, nullptr);
    place->open();
    ASSERT_NE(window.window(), nullptr);
    EXPECT_EQ(window.window()->windowTitle(), "Install from Disk Image");
    EXPECT_TRUE(window.window()->isVisible());
}
