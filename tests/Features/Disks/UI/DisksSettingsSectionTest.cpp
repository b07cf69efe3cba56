#include "Features/Disks/UI/DisksSettingsSection.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using Features::Disks::DisksSettingsSection;

// A value let go of is saved as it stands; a stopped service is left alone,
// a running one is stopped and handed to the launcher, which starts it again
// at the new interval if something still needs it.
TEST(DisksSettingsSection, TheIntervalRestartsOnlyARunningService)
{
    Platform::Fake::FakeBackends fakes;
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
    Core::SharedTick tick;
    Features::Disks::DiskService service(tick, fakes.storage(), fakes.hardware().driveSMART());
    int reconciles = 0;
    const std::unique_ptr<UI::SettingsGroup> section(
        DisksSettingsSection::make(rules, service, [&] {
            ++reconciles;
            service.start(rules.read(Features::Disks::DisksSettings::pollInterval));
        }));
    auto* advanced = section->findChild<QToolButton*>(QStringLiteral("advanced"));
    auto* slider = section->findChild<UI::SettingsSlider*>();
    ASSERT_TRUE(advanced && slider);
    EXPECT_TRUE(slider->parentWidget()->isHidden());
    advanced->click();
    EXPECT_FALSE(slider->parentWidget()->isHidden());

    slider->slider()->setValue(4); // 5 s
    EXPECT_EQ(rules.read(Features::Disks::DisksSettings::pollInterval), 5);
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(reconciles, 0);

    service.start(5);
    slider->slider()->setSliderDown(true);
    slider->slider()->setValue(8); // 9 s, still held
    EXPECT_EQ(reconciles, 0) << "nothing restarts while dragged";
    slider->slider()->setSliderDown(false);
    EXPECT_EQ(rules.read(Features::Disks::DisksSettings::pollInterval), 9);
    EXPECT_EQ(reconciles, 1);
    EXPECT_TRUE(service.isRunning());
    service.stop();
}
