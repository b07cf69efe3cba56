#include "Features/Windows/WindowManager.h"

#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

using namespace Features::Windows;

namespace {

// The virtual server's one screen, whole, in place of the screens of the
// test's own (offscreen) application.
class VirtualScreenWindows : public Platform::Linux::X11WindowSystem {
public:
    VirtualScreenWindows(const QByteArray& display, QList<QRect> screens)
        : X11WindowSystem(display)
        , m_screens(std::move(screens))
    {
    }
    QList<Platform::ScreenArea> screens() override
    {
        QList<Platform::ScreenArea> areas;
        for (const QRect& screen : m_screens)
            areas.append({screen, screen});
        return areas;
    }

private:
    QList<QRect> m_screens;
};

QRect rootSize(WindowManagedDisplay& desktop)
{
    xcb_connection_t* connection = desktop.connection();
    xcb_get_geometry_reply_t* reply
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, desktop.root()), nullptr);
    const QRect size = reply ? QRect(0, 0, reply->width, reply->height) : QRect();
    std::free(reply);
    return size;
}

} // namespace

TEST(WindowManagerOnADesktop, PositionsLandTheDecoratedFrameAndPutBackRestoresIt)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const QRect screen = rootSize(desktop);
    ASSERT_FALSE(screen.isEmpty());
    const xcb_window_t window = desktop.addWindow("Front", 0x3366aa);
    VirtualScreenWindows windows(desktop.name(), {screen});
    ASSERT_TRUE(eventually([&] { return windows.focusedWindow() == quint64(window); }));
    const std::optional<QRect> before = windows.frame(window);
    ASSERT_TRUE(before);

    WindowManager manager(windows);
    const int halfWidth = screen.width() / 2;
    const int halfHeight = screen.height() / 2;
    const std::pair<WindowPosition, QRect> cases[] = {
        {WindowPosition::leftHalf, {0, 0, halfWidth, screen.height()}},
        {WindowPosition::bottomRight, {halfWidth, halfHeight, halfWidth, halfHeight}},
        {WindowPosition::maximise, screen},
    };
    for (const auto& [position, expected] : cases) {
        ASSERT_FALSE(manager.move(position).failure);
        EXPECT_TRUE(eventually([&, &expected = expected] { return windows.frame(window) == expected; }))
            << WindowPositions::rawValue(position).toStdString();
    }
    EXPECT_EQ(manager.moveToDisplay(1).failure, WindowFailure::onlyOneDisplay);
    ASSERT_TRUE(manager.restoreLast().answer);
    EXPECT_TRUE(eventually([&] { return windows.frame(window) == QRect(halfWidth, halfHeight, halfWidth, halfHeight); }));
    EXPECT_EQ(windows.mainWindow(::getpid()), quint64(window));
}

TEST(WindowManagerOnADesktop, ADisplayMoveKeepsThePlaceOnTheNextMonitorAndPutBackReturns)
{
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x480x24")});
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const QRect left(0, 0, 640, 480);
    const QRect right(640, 0, 640, 480);
    ASSERT_EQ(rootSize(desktop), left.united(right));
    if (!desktop.setMonitors({left, right}))
        GTEST_SKIP() << "the X server takes no monitors of a client's";
    const xcb_window_t window = desktop.addWindow("Front", 0x3366aa);
    VirtualScreenWindows windows(desktop.name(), {left, right});
    ASSERT_TRUE(eventually([&] { return windows.focusedWindow() == quint64(window); }));
    WindowManager manager(windows);
    const auto lands = [&](const QRect& expected) {
        return eventually([&] { return windows.frame(window) == expected; });
    };

    ASSERT_FALSE(manager.move(WindowPosition::topLeft).failure);
    ASSERT_TRUE(lands({0, 0, 320, 240}));
    const std::pair<int, QRect> moves[] = {
        {1, {640, 0, 320, 240}},  // next
        {1, {0, 0, 320, 240}},    // next from the last wraps to the first
        {-1, {640, 0, 320, 240}}, // previous from the first wraps to the last
    };
    for (const auto& [offset, expected] : moves) {
        ASSERT_FALSE(manager.moveToDisplay(offset).failure);
        EXPECT_TRUE(lands(expected)) << offset;
    }
    // A position is taken on the monitor that holds the window.
    ASSERT_FALSE(manager.move(WindowPosition::rightHalf).failure);
    EXPECT_TRUE(lands({960, 0, 320, 480}));
    ASSERT_TRUE(manager.restoreLast().answer);
    EXPECT_TRUE(lands({640, 0, 320, 240}));
}
