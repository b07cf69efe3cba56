#include "Features/Disks/UI/DisksFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Features/Disks/DiskService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionSettlement.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

namespace {

Platform::MountedVolumes::Volume someVolume()
{
    Platform::MountedVolumes::Volume volume;
    volume.mountPoint = QStringLiteral("/");
    volume.deviceName = QStringLiteral("sda1");
    volume.totalBytes = 1000;
    volume.availableBytes = 400;
    volume.isBrowsable = true;
    volume.isInternal = true;
    return volume;
}

} // namespace

// The demand starts the module's monitor over the platform's volumes and the
// teardown stops it.
TEST(DisksFeature, TheDemandAndTheTeardownDriveItsMonitorOverThePlatformsVolumes)
{
    FeatureTestContext features;
    features.fakes().storage().mountedVolumes().setVolumes({someVolume()});
    auto& disks = features.install<Features::Disks::DisksFeature>(features.fakes(), features.core().beat());

    const Shell::Contributions::Service* service = features.contributions().service(Shell::BackgroundService::disks);
    ASSERT_TRUE(service && service->control.start);
    service->control.start();
    EXPECT_TRUE(disks.service().isRunning());
    ASSERT_TRUE(eventually([&] { return disks.service().disks().size() == 1; }));
    for (const Shell::Contributions::Teardown& step : features.contributions().teardownSteps()) {
        if (step.step == Shell::TeardownStep::stopMonitors)
            step.run();
    }
    EXPECT_FALSE(disks.service().isRunning());
    features.fakes().storage().mountedVolumes().setVolumes({});
}

// "disks.enabled" stored off by an earlier version turns the Disks section
// off at the next launch, once.
TEST(DisksFeature, ItsSectionCarriesTheRetiredSwitch)
{
    FeatureTestContext features;
    features.install<Features::Disks::DisksFeature>(features.fakes(), features.core().beat());
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    defaults.setPanelSections(Core::PanelSectionPreference::defaults());
    store.setObject(QStringLiteral("disks.enabled"), false);

    Shell::PanelSectionSettlement::foldRetiredSwitches(defaults, features.contributions());
    EXPECT_FALSE(defaults.panelSections().contains(Core::PanelSectionPreference{Core::PanelSection::disks, true}));
    EXPECT_TRUE(defaults.panelSections().contains(Core::PanelSectionPreference{Core::PanelSection::disks, false}));
    EXPECT_EQ(store.object(QStringLiteral("disks.enabled")), Platform::SettingsValue(true));
}
