#include "Features/RadialMenu/UI/RadialMenuFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialMenuController.h"
#include "Core/Services/CoreServices.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Support/ControlRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using namespace Features::RadialMenu;

namespace {

struct FeatureRig {
    TemporaryHome home;
    FeatureTestContext features;
    Features::Palette::PaletteFeature& palette = features.install<Features::Palette::PaletteFeature>(
        features.fakes(), features.defaults(), features.core());
    Features::Shortcuts::ShortcutsFeature& shortcuts = features.install<Features::Shortcuts::ShortcutsFeature>(
        features.fakes(), features.defaults(), features.core());
    RadialMenuFeature& radial = features.install<RadialMenuFeature>(features.fakes(), features.defaults());

    void launch()
    {
        for (const auto& step : features.contributions().launchSteps())
            if (step.step == Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu)
                step.run();
    }
    std::optional<Shell::Control> control()
    {
        const auto groups = Shell::ControlCatalogue(features.contributions()).groups(false);
        if (const Shell::ControlGroup* text = findGroup(groups, QStringLiteral("text")))
            for (const Shell::Control& control : text->controls)
                if (control.id == QStringLiteral("radialMenu"))
                    return control;
        return std::nullopt;
    }
};

} // namespace

// The palette lists the radial rows; the launch gives the ring the
// palette's rows; the hub's place opens the ring waiting for a click.
TEST(RadialMenuFeature, BringsItsRowsItsHubPlaceAndItsLaunchStep)
{
    FeatureRig rig;
    QStringList ids;
    for (const Shell::Action& row : rig.palette.catalogue().all({}))
        ids << row.id();
    EXPECT_TRUE(ids.contains(QStringLiteral("radial.open")));
    EXPECT_TRUE(ids.contains(QStringLiteral("palette.open")));

    EXPECT_FALSE(rig.radial.controller().catalogue);
    rig.launch();
    ASSERT_TRUE(rig.radial.controller().catalogue);
    EXPECT_FALSE(rig.radial.controller().catalogue().isEmpty());
    EXPECT_TRUE(rig.radial.controller().perform);

    rig.radial.store().set(RadialWedge{"clipboard.open", "Clipboard", "Open Clipboard History", "doc", std::nullopt}, 0);
    const Shell::Contributions::HubPlace* place = rig.features.contributions().hubPlace(QStringLiteral("tool.radial"));
    ASSERT_TRUE(place && place->open);
    place->open();
    ASSERT_TRUE(rig.radial.controller().isOpen());
    EXPECT_EQ(rig.radial.controller().state()->mode, RadialMenuState::Mode::clicking);
    rig.radial.controller().close();
    EXPECT_FALSE(rig.radial.controller().isPolling() || rig.radial.controller().holdsEscape()
                 || rig.radial.controller().watchesClicks());
}

// The switch asks for a shortcut in the radial pane until one is stored;
// off clears it through the store, which saves and registers again.
TEST(RadialMenuFeature, TheSwitchFollowsTheStoresShortcut)
{
    FeatureRig rig;
    rig.launch();
    std::optional<Shell::Control> control = rig.control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->title, QStringLiteral("Radial menu"));
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->requirement, QStringLiteral("Needs a shortcut"));
    EXPECT_EQ(control->fixPane, Shell::SettingsPane::radialMenu);

    rig.radial.store().setShortcut(Core::GlobalShortcut{15, 0x0100 | 0x0800, QStringLiteral("r")});
    EXPECT_TRUE(rig.features.defaults().shortcut(QStringLiteral("radial.shortcut")).has_value());
    control = rig.control();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(control->requirement, std::nullopt);

    control->setOn(false);
    EXPECT_FALSE(rig.radial.store().shortcut());
    EXPECT_FALSE(rig.features.defaults().shortcut(QStringLiteral("radial.shortcut")).has_value());
    EXPECT_FALSE(rig.control()->isOn());
}

// A shortcut recorded elsewhere (the Keyboard Shortcuts pane) is saved under
// the key and its owner asked to register again: the store takes it up.
TEST(RadialMenuFeature, AShortcutStoredElsewhereReachesTheStore)
{
    FeatureRig rig;
    rig.launch();
    const Core::GlobalShortcut shortcut{15, 0x0100 | 0x0800, QStringLiteral("r")};
    Shell::ShortcutSetting(rig.features.defaults(), rig.features.contributions(), rig.features.core().shortcutRegistry(),
                          QStringLiteral("radial.shortcut"), QStringLiteral("radialMenuShortcut"))
        .set(shortcut);
    EXPECT_EQ(rig.radial.store().shortcut(), shortcut);
    EXPECT_FALSE(rig.radial.store().shortcutIsTaken());
}
