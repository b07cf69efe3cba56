#include "Features/WindowSwitcher/WindowSwitcherService.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/HotKeys/X11SwitcherKeyGrab.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Features::WindowSwitcher;

namespace {

// Keys of the virtual server's keymap.
constexpr uint8_t altKey = 64;
constexpr uint8_t tabKey = 23;
constexpr uint8_t escapeKey = 9;

} // namespace

TEST(WindowSwitcherOnADesktop, AltTabOpensTabStepsLettingGoActivatesEscapeCancels)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t older = desktop.addWindow("Older", 0x00ff00);
    const xcb_window_t newer = desktop.addWindow("Newer", 0x0000ff);

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    defaults.rules().write(WindowSwitcherSettings::enabled, true);
    Shell::ShortcutSetting::store(defaults, WindowSwitcherSettings::shortcutKey, std::nullopt,
                                  Core::GlobalShortcut{48, Core::GlobalShortcut::optionKey, QStringLiteral("\t")});
    Platform::Linux::X11SwitcherKeyGrab keys(desktop.name());
    Platform::Linux::X11WindowSystem windows(desktop.name());
    Platform::Fake::FakeRunningApplications running;
    Platform::RunningApplication fixture;
    fixture.pid = ::getpid();
    fixture.name = QStringLiteral("Fixture");
    fixture.isRegular = true;
    running.setApplications({fixture});
    Platform::Fake::FakeAppQuit appQuit;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakeFrontmostApplication frontmost;
    WindowSwitcherService service({defaults, keys, windows, running, appQuit, layout, frontmost, 0});
    service.apply();
    ASSERT_FALSE(service.isTaken());

    desktop.fakeKey(altKey, true);
    desktop.fakeKey(tabKey, true);
    desktop.fakeKey(tabKey, false);
    ASSERT_TRUE(eventually([&] { return service.session() && service.session()->items().size() == 2; }));
    // The app chosen at opening became its first window: the one on top.
    EXPECT_EQ(service.session()->selected()->window->title, "Newer");
    desktop.fakeKey(tabKey, true);
    desktop.fakeKey(tabKey, false);
    ASSERT_TRUE(eventually([&] { return service.session()->selected()->window->title == "Older"; }));
    desktop.fakeKey(altKey, false);
    EXPECT_TRUE(eventually([&] { return !service.session() && desktop.activeWindow() == older; }));

    desktop.fakeKey(altKey, true);
    desktop.fakeKey(tabKey, true);
    desktop.fakeKey(tabKey, false);
    ASSERT_TRUE(eventually([&] { return service.session().has_value(); }));
    desktop.fakeKey(escapeKey, true);
    desktop.fakeKey(escapeKey, false);
    desktop.fakeKey(altKey, false);
    EXPECT_TRUE(eventually([&] { return !service.session(); }));
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.activeWindow(), older);
    EXPECT_NE(desktop.activeWindow(), newer);
}

TEST(WindowSwitcherOnADesktop, AChordAnotherProgramHoldsIsRefused)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    // The desktop's own Alt+Tab, in every lock state the switcher grabs.
    // Each grab confirmed by the server before the switcher asks for its own.
    for (int locks : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK)}) {
        xcb_generic_error_t* refused = xcb_request_check(
            desktop.connection(), xcb_grab_key_checked(desktop.connection(), 0, desktop.root(),
                                                       uint16_t(XCB_MOD_MASK_1 | locks), tabKey, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC));
        ASSERT_EQ(refused, nullptr) << "the desktop's own grab was refused";
    }
    Platform::Linux::X11SwitcherKeyGrab keys(desktop.name());
    EXPECT_FALSE(keys.setTriggers({{48, 0x80000}}));
    EXPECT_TRUE(keys.isRefused());
    EXPECT_TRUE(keys.setTriggers({{48, 0x100000}}));
    EXPECT_FALSE(keys.isRefused());
}
