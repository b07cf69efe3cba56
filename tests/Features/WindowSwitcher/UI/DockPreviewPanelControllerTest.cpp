#include "Features/WindowSwitcher/UI/DockPreviewPanelController.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/DockPreviewPlacement.h"
#include "Features/WindowSwitcher/DockPreviewService.h"
#include "Features/WindowSwitcher/UI/DockPreviewView.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Support/Eventually.h"
#include "Support/FakeInputTapRig.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;
using namespace std::chrono_literals;

TEST(DockPreviewPanelController, ShowsThePreviewAboveItsButtonAndHidesWithIt)
{
    FakeInputTapRig input;
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::RunningApplication mail;
    mail.pid = 200;
    mail.name = QStringLiteral("Mail");
    mail.isRegular = true;
    running.setApplications({mail});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect button(screen.center().x(), screen.bottom() - 36, 32, 32);
    windows.screenAreas = {{screen, screen.adjusted(0, 0, 0, -40)}};
    windows.setTaskBarButtons({{2001, 200, button}});
    windows.setWindows({{200, {{2001, 200, 0, QStringLiteral("Inbox"), false, QRect(10, 10, 800, 600)}}}});
    input.defaults.rules().write(WindowSwitcherSettings::dockPreviews, true);
    double clock = 10;
    DockPreviewService service({input.defaults.rules(), input.taps, windows, running, 999, [&] { return clock; }});
    Platform::Fake::FakeOwnWindows ownWindows;
    DockPreviewPanelController controller(service, ownWindows);
    controller.attach();
    controller.attach();
    EXPECT_EQ(controller.panel(), nullptr) << "no panel before the first preview";

    service.apply();
    ASSERT_TRUE(eventually([&] { return service.applied().has_value(); }));
    // As the hover consumer hands it on.
    service.receive(QPointF(button.center()));
    clock += 0.2;
    ASSERT_TRUE(eventually([&] { return controller.isShown(); }));
    const QRect placed = controller.panel()->geometry();
    EXPECT_EQ(controller.panel()->accessibleName(), QStringLiteral("Task bar preview"));
    EXPECT_EQ(placed.bottom() + 1, button.top() - DockPreviewPlacement::gap) << "6 above the button";
    EXPECT_NEAR(placed.center().x(), button.center().x(), 1);
    ASSERT_NE(controller.view(), nullptr);
    EXPECT_EQ(controller.view()->entries().size(), 1);

    service.raise(service.preview()->windows.first());
    EXPECT_FALSE(controller.isShown());
    EXPECT_EQ(controller.view(), nullptr);
}
