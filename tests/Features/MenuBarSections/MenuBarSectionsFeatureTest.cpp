#include "Features/MenuBarSections/MenuBarSectionsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/MenuBarSections/MenuBarSectionsSettings.h"
#include "Shell/Contributions.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

// The demand hears the stored switch from the feature.
TEST(MenuBarSectionsFeature, TellsTheDemandWhetherTheHidingIsOn)
{
    FeatureTestContext features;
    features.install<Features::MenuBarSections::MenuBarSectionsFeature>();
    const Shell::Contributions::Service* service =
        features.contributions().service(Shell::BackgroundService::menuBarSections);
    ASSERT_TRUE(service && service->demandInput);

    Core::SettingsRules& rules = features.defaults().rules();
    for (bool on : {true, false}) {
        rules.write(Features::MenuBarSections::MenuBarSectionsSettings::enabled, on);
        Shell::ServiceDemandInputs inputs;
        inputs.menuBarSectionsEnabled = !on;
        service->demandInput(inputs);
        EXPECT_EQ(inputs.menuBarSectionsEnabled, on);
    }
    rules.remove(Features::MenuBarSections::MenuBarSectionsSettings::enabled);
}
