#include "Features/WindowSwitcher/UI/SwitcherSettingsSections.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSwitcherKeyGrab.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/ShortcutSetting.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

namespace {

struct SectionsFixture : testing::Test {
    SectionsFixture()
    {
        contributions.add(Shell::Contributions::ShortcutOwner{WindowSwitcherSettings::shortcutOwner,
                                                              [this] { ++reconciles; }});
    }

    std::unique_ptr<SwitcherSettingsSections> make()
    {
        return std::make_unique<SwitcherSettingsSections>(SwitcherSettingsSections::Dependencies{
            .rules = defaults.rules(),
            .shortcut = std::make_unique<Shell::ShortcutSetting>(defaults, contributions, registry,
                                                                 WindowSwitcherSettings::shortcutKey,
                                                                 WindowSwitcherSettings::shortcutOwner),
            .service = service,
            .windowManagerRuns = [] { return true; },
            .picturesAvailable = [this] { return compositing; },
            .reconcile = [this] { ++reconciles; },
        });
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};
    Shell::Contributions contributions;
    Platform::Fake::FakeSwitcherKeyGrab keys;
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit appQuit;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakeFrontmostApplication frontmost;
    WindowSwitcherService service{{defaults, keys, windows, running, appQuit, layout, frontmost, 0}};
    bool compositing = false;
    int reconciles = 0;
};

} // namespace

TEST_F(SectionsFixture, EachSwitchSavesItsKeyWithOneReconcile)
{
    auto sections = make();
    struct Toggle {
        QCheckBox* box;
        const Core::Setting<bool>* setting;
    };
    // On first, so the switches that depend on them can be changed.
    sections->switcherSwitch()->setChecked(true);
    sections->taskBarPreviewsSwitch()->setChecked(true);
    const QList<Toggle> toggles{{sections->commandTabSwitch(), &WindowSwitcherSettings::replacesCommandTab},
                                {sections->previewsSwitch(), &WindowSwitcherSettings::showsPreviews},
                                {sections->taskBarPicturesSwitch(), &WindowSwitcherSettings::dockThumbnails},
                                {sections->taskBarPreviewsSwitch(), &WindowSwitcherSettings::dockPreviews},
                                {sections->switcherSwitch(), &WindowSwitcherSettings::enabled}};
    for (const Toggle& toggle : toggles) {
        const bool was = defaults.rules().read(*toggle.setting);
        const int before = reconciles;
        toggle.box->setChecked(!toggle.box->isChecked());
        EXPECT_EQ(defaults.rules().read(*toggle.setting), !was) << toggle.setting->key.toStdString();
        EXPECT_EQ(reconciles, before + 1) << toggle.setting->key.toStdString();
    }
}

TEST_F(SectionsFixture, AltTabButtonWarningAndCompositorNote)
{
    auto sections = make();
    EXPECT_FALSE(sections->switcherSwitch()->isChecked());
    EXPECT_TRUE(sections->showsUseAltTab());
    EXPECT_FALSE(sections->showsNoTriggerWarning());
    EXPECT_FALSE(sections->commandTabSwitch()->isEnabled());

    sections->switcherSwitch()->setChecked(true);
    EXPECT_TRUE(sections->showsNoTriggerWarning());
    EXPECT_TRUE(sections->commandTabSwitch()->isEnabled());
    const int before = reconciles;
    sections->useAltTabButton()->click();
    EXPECT_EQ(reconciles, before + 1);
    EXPECT_FALSE(sections->showsUseAltTab());
    EXPECT_FALSE(sections->showsNoTriggerWarning());
    EXPECT_EQ(Shell::ShortcutSetting::stored(defaults, WindowSwitcherSettings::shortcutKey),
              SwitcherSettingsSections::altTab);

    sections->previewsSwitch()->setChecked(true);
    EXPECT_TRUE(sections->showsNoCompositorNote());
    sections->switcherSwitch()->setChecked(false);
    EXPECT_FALSE(sections->showsNoCompositorNote());
    EXPECT_TRUE(defaults.rules().read(WindowSwitcherSettings::showsPreviews)) << "kept while the switcher is off";

    keys.refused = true;
    defaults.rules().write(WindowSwitcherSettings::enabled, true);
    service.apply();
    EXPECT_FALSE(sections->showsTakenNote()) << "the section's own switch still reads off";
    sections->switcherSwitch()->setChecked(true);
    EXPECT_TRUE(sections->showsTakenNote());
}
