#include "Features/WindowSwitcher/UI/WindowSwitcherFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/DockPreviewService.h"
#include "Features/WindowSwitcher/SwitcherTexts.h"
#include "Features/WindowSwitcher/UI/SwitcherSettingsSections.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/InputChanges.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::WindowSwitcher;

namespace {

std::optional<Shell::Control> switcherControl(const Shell::Contributions& contributions,
                                              const QString& id = QStringLiteral("switcher"))
{
    for (const Shell::ControlGroup& group : Shell::ControlCatalogue(contributions).groups(false))
        for (const Shell::Control& control : group.controls)
            if (control.id == id)
                return control;
    return std::nullopt;
}

} // namespace

TEST(WindowSwitcherFeature, TheLauncherAppliesItTheControlsAndInputChangesSwitchItOff)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    WindowSwitcherFeature& switcher = features.install<WindowSwitcherFeature>(fakes, features.defaults());
    Core::SettingsRules& rules = features.defaults().rules();
    Platform::Fake::FakeSwitcherKeyGrab& keys = fakes.input().switcherKeyGrab();

    const Shell::Contributions::SettingsPane* pane = features.contributions().settingsPane(Shell::SettingsPane::appsAndDock);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->title(), "Apps and Task Bar");
    const auto sections = features.contributions().settingsSections(Shell::SettingsPane::appsAndDock);
    ASSERT_EQ(sections.size(), 1);
    const std::unique_ptr<QWidget> section(sections.first().make());
    auto* switches = qobject_cast<SwitcherSettingsSections*>(section.get());
    ASSERT_TRUE(switches);

    std::optional<Shell::Control> control = switcherControl(features.contributions());
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->requirement.has_value()) << "no chord yet";
    EXPECT_EQ(control->fixPane, Shell::SettingsPane::appsAndDock);

    // Choosing Alt+Tab and switching it on in the pane reach the grab through the launcher.
    switches->useAltTabButton()->click();
    switches->switcherSwitch()->setChecked(true);
    EXPECT_EQ(keys.triggers, (QList<Platform::SwitcherKeyGrab::Trigger>{{48, 0x80000}}));
    EXPECT_TRUE(switcher.service().isArmed());
    control = switcherControl(features.contributions());
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->requirement.has_value());
    EXPECT_TRUE(control->isOn());

    Shell::InputChanges(features.contributions()).turnOffAll();
    EXPECT_FALSE(rules.read(WindowSwitcherSettings::enabled));
    EXPECT_TRUE(keys.triggers.isEmpty());
    EXPECT_FALSE(switcher.service().isArmed());
}

TEST(WindowSwitcherFeature, ThePreviewsSwitchTurnsThemOnSaysWhenNoTaskBarShowsPlacesAndGoesOffWithTheInput)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    WindowSwitcherFeature& switcher = features.install<WindowSwitcherFeature>(fakes, features.defaults());
    Core::SettingsRules& rules = features.defaults().rules();

    std::optional<Shell::Control> control = switcherControl(features.contributions(), QStringLiteral("dockPreviews"));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->title, "Previews over task bar icons");
    EXPECT_FALSE(control->isOn());
    control->setOn(true);
    EXPECT_TRUE(rules.read(WindowSwitcherSettings::dockPreviews));
    ASSERT_TRUE(eventually([&] { return switcher.previews()->publishesPlaces().has_value(); }));
    control = switcherControl(features.contributions(), QStringLiteral("dockPreviews"));
    EXPECT_EQ(control->requirement, SwitcherTexts::noTaskBarPlaces()) << "the fake task bar publishes none";

    Shell::InputChanges(features.contributions()).turnOffAll();
    EXPECT_FALSE(rules.read(WindowSwitcherSettings::dockPreviews));
    ASSERT_TRUE(switcher.previews()->applied());
    EXPECT_FALSE(switcher.previews()->applied()->enabled);
}
