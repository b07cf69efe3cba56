#include "Features/SystemMonitor/SensorsControl.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Support/AllPanelSections.h"
#include "Support/ControlRows.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::SensorsControl;

// On when never set; reading the sensors needs the System section shown.
TEST(SensorsControl, ReadsTheKernelsSensorsAndAsksForTheSystemSection)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    const Shell::Contributions contributions = Tests::describedPanelSections();
    int reconciles = 0;
    const auto make = [&] {
        return SensorsControl::make(defaults.rules(), Shell::PanelSectionAvailability(defaults, contributions),
                                    [&] { ++reconciles; });
    };
    const Shell::Control control = make();
    EXPECT_EQ(rowOf(control), (ControlRow{"sensors", "Read hardware sensors",
                                          "Temperatures, fans, power and voltage, straight from the kernel's hwmon "
                                          "sensors.",
                                          "thermometer.medium"}));
    EXPECT_TRUE(control.isOn());
    EXPECT_EQ(control.requirement, std::nullopt);

    defaults.setPanelSections(
        Core::PanelSectionPreference::setting(Core::PanelSection::system, false, defaults.panelSections()));
    EXPECT_EQ(make().requirement, QStringLiteral("Switch on the System section first"));
    control.setOn(false);
    EXPECT_FALSE(defaults.rules().read(Features::SystemMonitor::SystemMonitorSettings::sensorsEnabled));
    EXPECT_EQ(reconciles, 1);
}
