#include "Core/Windows/FullScreenJudge.h"
#include "Features/WaterReminder/WaterReminderCoordinator.h"
#include "Features/WaterReminder/WaterSuppression.h"
#include "Platform/Desktop/Session/X11SessionPresence.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"

#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"

#include <gtest/gtest.h>

#include <unistd.h>

using Features::WaterReminder::WaterReminderCoordinator;
using Features::WaterReminder::WaterSuppression;

namespace {

constexpr uint32_t waterOtherClient = 4242;

// Says the window belongs to another program.
void claimForAnotherClient(const WindowManagedDisplay& desktop, xcb_window_t window)
{
    xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, window, internedAtom(desktop.connection(), "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &waterOtherClient);
    xcb_flush(desktop.connection());
}

} // namespace

TEST(WaterFullScreenOnADesktop, AClientFillingThePointersScreenHoldsTheReminderBack)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    Platform::Linux::X11WindowSystem windows(desktop.name());
    const QList<Platform::ScreenArea> screens = windows.screens();
    ASSERT_FALSE(screens.isEmpty());
    const QRect screen = screens.first().frame;
    const auto fills = [&](qint64 front) {
        return WaterReminderCoordinator::frontAppFillsScreen(front, ::getpid(), {QRectF(screen)}, QPointF(screen.center()),
                                                             Core::FullScreenJudge::onScreenWindows(windows));
    };
    const auto placed = [&](xcb_window_t window, const QRect& frame) {
        return windows.setFrame(window, frame) && eventually([&] { return windows.frame(window) == frame; }, 5000);
    };

    const xcb_window_t other = desktop.addWindow("Full", 0x3366ff);
    claimForAnotherClient(desktop, other);
    ASSERT_TRUE(placed(other, screen));
    EXPECT_TRUE(eventually([&] { return fills(waterOtherClient); }));
    WaterSuppression::Readings readings;
    readings.fullScreen = fills(waterOtherClient);
    readings.alreadyShowing = true;
    EXPECT_EQ(WaterSuppression::reason(readings, false), WaterSuppression::Reason::fullScreen);

    ASSERT_TRUE(placed(other, screen.adjusted(0, 0, 0, -2)));
    EXPECT_FALSE(fills(waterOtherClient)) << "2 px short is not full screen";

    // With this program's own window in front, nothing is judged full screen.
    ASSERT_TRUE(placed(other, screen));
    const xcb_window_t own = desktop.addWindow("Own", 0xff9900);
    ASSERT_TRUE(placed(own, screen));
    EXPECT_FALSE(fills(::getpid()));
    EXPECT_TRUE(fills(waterOtherClient)) << "windows of others in front do not matter";
}

TEST(WaterFullScreenOnADesktop, TheServerTellsTheIdleTime)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    Platform::Linux::X11SessionPresence presence(desktop.name());
    const std::optional<double> idle = presence.idleSeconds();
    ASSERT_TRUE(idle);
    EXPECT_GE(*idle, 0);
    EXPECT_FALSE(presence.displayAsleep());
}
