#include "Features/WindowSwitcher/UI/SwitcherPanelController.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/UI/SwitcherView.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSwitcherKeyGrab.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

TEST(SwitcherPanelController, ShowsThePresentedSessionCentredWithoutFocusAndHidesAfter)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeSwitcherKeyGrab keys;
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::RunningApplication editor;
    editor.pid = 7;
    editor.name = QStringLiteral("Editor");
    editor.isRegular = true;
    running.setApplications({editor});
    windows.setWindows({{7, {{70, 7, 0, QStringLiteral("notes.txt"), false, QRect(0, 0, 400, 300)}}}});
    Platform::Fake::FakeAppQuit appQuit;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakeFrontmostApplication frontmost;
    WindowSwitcherService service({defaults, keys, windows, running, appQuit, layout, frontmost, 0});
    Platform::Fake::FakeOwnWindows ownWindows;
    SwitcherPanelController panel(service, ownWindows);
    panel.attach();
    panel.attach();
    int updates = 0;
    QObject::connect(&service, &WindowSwitcherService::changed, [&] { ++updates; });

    service.handle(SwitcherIntent::open(false));
    EXPECT_FALSE(panel.isShown()) << "nothing shows before the list or the timer";
    ASSERT_TRUE(eventually([&] { return panel.isShown(); }));
    ASSERT_EQ(panel.view()->tiles().size(), 1);
    EXPECT_TRUE(panel.panel()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(panel.panel()->testAttribute(Qt::WA_ShowWithoutActivating));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(panel.panel()->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(panel.panel()->geometry().center().y() - screen.center().y()), 1);

    // A click chooses at once.
    panel.view()->onChoose(QStringLiteral("7.0"));
    EXPECT_FALSE(panel.isShown());
    ASSERT_EQ(windows.raised.size(), 1);
    EXPECT_EQ(windows.raised.first().first, 70u);
    EXPECT_GE(updates, 2);
}
