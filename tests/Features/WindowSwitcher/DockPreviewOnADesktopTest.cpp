#include "Features/WindowSwitcher/DockPreviewService.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/Eventually.h"
#include "Support/FakeInputTapRig.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Features::WindowSwitcher;
using namespace std::chrono_literals;

// A fixture window with a published button place stands in for a task bar's
// button; the pointer's points are handed on as the hover consumer would.
TEST(DockPreviewOnADesktop, RestingOnAButtonListsTheWindowsRaisesOneAndClosesAnother)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t fixture = desktop.addWindow("Fixture", 0xff0000);
    const xcb_window_t other = desktop.addWindow("Other", 0x00ff00);
    const std::array<uint32_t, 4> place{100, 440, 40, 40};
    xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, fixture,
                        internedAtom(desktop.connection(), "_NET_WM_ICON_GEOMETRY"), XCB_ATOM_CARDINAL, 32, 4,
                        place.data());
    xcb_flush(desktop.connection());

    FakeInputTapRig input;
    input.defaults.rules().write(WindowSwitcherSettings::dockPreviews, true);
    Platform::Linux::X11WindowSystem windows(desktop.name());
    Platform::Fake::FakeRunningApplications running;
    Platform::RunningApplication self;
    self.pid = ::getpid();
    self.name = QStringLiteral("Fixture app");
    self.isRegular = true;
    running.setApplications({self});
    double clock = 10;
    DockPreviewService service({input.defaults.rules(), input.taps, windows, running, 0, [&] { return clock; }});
    service.apply();
    ASSERT_TRUE(eventually([&] { return service.publishesPlaces() == true; }));

    const auto rest = [&] {
        service.receive(QPointF(120, 460));
        clock += 0.2;
        return eventually([&] { return service.preview().has_value(); });
    };
    const auto listed = [&](const QString& title) {
        for (const SwitcherWindow& window : service.preview()->windows)
            if (window.title == title)
                return window;
        return SwitcherWindow{};
    };
    ASSERT_TRUE(rest());
    EXPECT_EQ(service.preview()->iconFrame, QRect(100, 440, 40, 40));
    EXPECT_EQ(service.preview()->windows.size(), 2);
    ASSERT_EQ(desktop.activeWindow(), other);
    service.raise(listed("Fixture"));
    EXPECT_FALSE(service.preview());
    EXPECT_TRUE(eventually([&] { return desktop.activeWindow() == fixture; }));

    ASSERT_TRUE(rest());
    service.close(listed("Other"));
    EXPECT_TRUE(desktop.askedToClose(other, eventuallyTimeoutMs));
    EXPECT_EQ(service.preview()->windows.size(), 1);
}
