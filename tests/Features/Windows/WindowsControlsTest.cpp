#include "Features/Windows/WindowsControls.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

struct WindowsControlsFixture : testing::Test {
    WindowsControlsFixture()
    {
        contributions.add(Shell::Contributions::ShortcutOwner{WindowService::maximiseOwner, [this] { ++registered; }});
    }
    QList<Shell::Control> make(bool windowManagerRuns)
    {
        return WindowsControls::make({defaults, contributions, registry, windowManagerRuns, [this] { ++reconciled; }});
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Shell::Contributions contributions;
    int registered = 0;
    int reconciled = 0;
};

} // namespace

TEST_F(WindowsControlsFixture, FillTheScreenIsOnWhileItsShortcutIsStoredAndOffRemovesIt)
{
    Shell::Control fill = make(true).at(0);
    EXPECT_EQ(fill.id, QStringLiteral("windows.maximise"));
    EXPECT_FALSE(fill.isOn());
    EXPECT_EQ(fill.requirement, QStringLiteral("Needs a shortcut"));
    EXPECT_EQ(fill.fixPane, Shell::SettingsPane::windows);

    defaults.setShortcut(Core::GlobalShortcut{36, Core::GlobalShortcut::cmdKey, QStringLiteral("↩")},
                         WindowsSettings::maximiseShortcutKey);
    fill = make(true).at(0);
    EXPECT_TRUE(fill.isOn());
    EXPECT_EQ(fill.requirement, std::nullopt);
    fill.setOn(false);
    EXPECT_FALSE(defaults.shortcut(WindowsSettings::maximiseShortcutKey));
    EXPECT_EQ(registered, 1);

    fill = make(false).at(0);
    EXPECT_EQ(fill.requirement, QStringLiteral("Not available on this computer"));
    EXPECT_EQ(fill.fixPane, std::nullopt);
}

TEST_F(WindowsControlsFixture, QuitOnCloseSavesThenReconcilesAndWarnsOnlyWhileOnWithoutAWindowManager)
{
    Shell::Control quit = make(false).at(1);
    EXPECT_EQ(quit.id, QStringLiteral("windows.quitOnClose"));
    EXPECT_EQ(quit.requirement, std::nullopt) << "off";
    quit.setOn(true);
    EXPECT_TRUE(defaults.rules().read(WindowsSettings::quitOnCloseEnabled));
    EXPECT_EQ(reconciled, 1);
    quit = make(false).at(1);
    EXPECT_TRUE(quit.isOn());
    EXPECT_EQ(quit.requirement, QStringLiteral("Not available on this computer"));
    EXPECT_EQ(quit.fixPane, Shell::SettingsPane::appsAndDock);
    EXPECT_EQ(make(true).at(1).requirement, std::nullopt);
}
