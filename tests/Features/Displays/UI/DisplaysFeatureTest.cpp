#include "Features/Displays/UI/DisplaysFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/HomeDisplaySlider/PanelDisplayModel.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/ContributedSteps.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

namespace {

Platform::DisplayOutput featureOutput(uint32_t id, const char* connector)
{
    Platform::DisplayOutput output;
    output.id = id;
    output.connector = QString::fromUtf8(connector);
    output.key = output.connector;
    return output;
}

// An external display and the built-in panel, with fakes of their own:
// the backlight's level must not reach other tests.
struct PanelDisplaysRig {
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    Platform::Fake::FakeDisplaysBackends& displays = fakes.displays();
    Features::Displays::DisplaysFeature* module = nullptr;

    PanelDisplaysRig()
    {
        Platform::DisplayOutput panel = featureOutput(5, "eDP-1");
        panel.isBuiltIn = true;
        displays.outputs().setOutputs({featureOutput(1, "DP-1"), panel});
        displays.ddc().setDisplays({});
        module = &features.install<Features::Displays::DisplaysFeature>(fakes, features.core().beat(), features.defaults());
    }
};

void runTeardown(FeatureTestContext& features, Shell::TeardownStep step)
{
    for (const Shell::Contributions::Teardown& entry : features.contributions().teardownSteps())
        if (entry.step == step)
            entry.run();
}

} // namespace

// Quitting switches on what was switched off and puts the ramps back, and
// the status menu offers the switch-on while something is off.
TEST(DisplaysFeature, TeardownLeavesNothingDarkOrDimmed)
{
    FeatureTestContext features;
    Platform::Fake::FakeDisplaysBackends& displays = features.fakes().displays();
    displays.outputs().setOutputs({featureOutput(1, "DP-1"), featureOutput(2, "DP-2")});
    displays.ddc().setDisplays({});
    auto& module = features.install<Features::Displays::DisplaysFeature>(features.fakes(), features.core().beat(), features.defaults());

    const Shell::Contributions::Service* service =
        features.contributions().service(Shell::BackgroundService::displays);
    ASSERT_TRUE(service);
    const Platform::GammaRamps own = *displays.outputs().gamma(2);
    service->control.start();
    ASSERT_TRUE(eventually([&] { return !module.brightness().isProbing(); }));
    module.brightness().setBrightness(0.2, 2);
    EXPECT_NE(displays.outputs().gamma(2), own);

    ASSERT_TRUE(module.power().turnOff({1, QStringLiteral("DP-1"), false}));
    const Shell::Contributions::MenuLine* line = features.contributions().menuLine(Shell::StatusMenuAction::turnDisplaysOn);
    ASSERT_TRUE(line);
    Shell::StatusMenuState state;
    line->state(state);
    EXPECT_TRUE(state.someDisplaysOff);

    runTeardown(features, Shell::TeardownStep::turnAllDisplaysOn);
    runTeardown(features, Shell::TeardownStep::restoreDisplayDimming);
    EXPECT_EQ(displays.outputs().active().size(), 2);
    EXPECT_EQ(displays.outputs().gamma(2), own);
    EXPECT_FALSE(module.brightness().isRunning());
    line->state(state);
    EXPECT_FALSE(state.someDisplaysOff);
}

// The panel's display slider is handed the displays: the built-in panel is
// driven through its backlight, and a change made elsewhere reaches it.
TEST(DisplaysFeature, ThePanelsDisplaySliderDrivesTheBuiltInPanel)
{
    PanelDisplaysRig rig;
    Platform::Fake::FakeDisplaysBackends& displays = rig.displays;
    Shell::PanelDisplayModel slider(rig.features.contributions());

    // Without a backlight only the software-dimmed display is left: no slider.
    slider.refresh();
    EXPECT_EQ(slider.display(), std::nullopt);

    displays.panelBacklight().setPresent(0.7);
    slider.refresh();
    EXPECT_EQ(slider.display(), (Shell::AdjustableDisplay{5, 0.7}));
    slider.setLevel(0.3);
    EXPECT_EQ(displays.panelBacklight().level(), 0.3);
    rig.module->brightness().setBrightness(0.5, 5);
    EXPECT_EQ(slider.display(), (Shell::AdjustableDisplay{5, 0.5}));
}

// A rule sets every display whose brightness can be set, listed afresh;
// with only software-dimmed displays it says there is none.
TEST(DisplaysFeature, TheBrightnessStepSetsEveryAdjustableDisplay)
{
    PanelDisplaysRig rig;
    const Shell::Contributions& contributions = rig.features.contributions();
    const Shell::AutomationStepInput step{.percent = 30};

    const Base::Result<void> none = performContributedStep(contributions, Shell::AutomationStepKind::brightness, step);
    EXPECT_EQ(none.error(), QStringLiteral("No display here has adjustable brightness"));
    rig.displays.panelBacklight().setPresent(0.7);
    EXPECT_TRUE(performContributedStep(contributions, Shell::AutomationStepKind::brightness, step));
    EXPECT_EQ(rig.displays.panelBacklight().level(), 0.3);
}
