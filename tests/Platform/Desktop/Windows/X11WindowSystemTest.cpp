#include "Platform/Desktop/Windows/X11WindowSystem.h"

#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include <signal.h>
#include <unistd.h>

using Platform::Linux::X11WindowSystem;

TEST(X11WindowSystem, ListsTopFirstRaisesAndClosesOnlyPolitely)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t polite = desktop.addWindow("Polite", 0xff0000);
    const xcb_window_t blunt = desktop.addWindow("Blunt", 0x0000ff, false);
    // Named by no _NET_WM_PID: its process is its client's, as the server knows it.
    xcb_delete_property(desktop.connection(), blunt, internedAtom(desktop.connection(), "_NET_WM_PID"));
    xcb_flush(desktop.connection());
    X11WindowSystem windows(desktop.name());
    EXPECT_TRUE(windows.isAvailable());

    const QList<Platform::DesktopWindow> listed = windows.windows({qint32(::getpid())}).value(::getpid());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).id, blunt) << "the window mapped last is on top";
    EXPECT_EQ(listed.at(0).title, "Blunt");
    EXPECT_EQ(listed.at(0).index, 0);
    EXPECT_EQ(listed.at(1).id, polite);
    EXPECT_EQ(listed.at(1).index, 1);
    // The frame holds the window and the decorations around it.
    EXPECT_GT(listed.at(1).frame.height(), 200);
    EXPECT_GE(listed.at(1).frame.width(), 320);
    EXPECT_FALSE(listed.at(1).isMinimised);

    QSignalSpy activations(&windows, &X11WindowSystem::activated);
    windows.followActivations();
    windows.raise(polite, ::getpid(), 0);
    EXPECT_TRUE(eventually([&] { return desktop.activeWindow() == polite; }));

    EXPECT_TRUE(windows.close(polite));
    EXPECT_TRUE(desktop.askedToClose(polite, eventuallyTimeoutMs));
    // Its client would be killed, this test's connection with it.
    EXPECT_FALSE(windows.close(blunt));
    QThread::msleep(200);
    EXPECT_EQ(xcb_connection_has_error(desktop.connection()), 0);
    EXPECT_FALSE(desktop.askedToClose(blunt, 100));
}

TEST(X11WindowSystem, PicturesOnlyWhileACompositingManagerRuns)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    desktop.addWindow("Red", 0xff0000);
    X11WindowSystem windows(desktop.name());
    EXPECT_TRUE(windows.pictureCandidates().isEmpty());
    EXPECT_FALSE(windows.picturesAvailable());
    if (!desktop.startCompositor())
        GTEST_SKIP() << "xcompmgr is not installed (scripts/setup installs it)";
    EXPECT_TRUE(windows.picturesAvailable());
    const QList<Platform::DesktopWindow> candidates = windows.pictureCandidates();
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates.first().pid, ::getpid());
    EXPECT_EQ(candidates.first().title, "Red");
    QImage picture;
    ASSERT_TRUE(eventually([&] {
        picture = windows.picture(candidates.first().id, QSize(100, 70));
        return !picture.isNull() && qRed(picture.pixel(50, 50)) > 200;
    }));
    EXPECT_EQ(picture.size(), QSize(100, 70));
    EXPECT_LT(qBlue(picture.pixel(50, 50)), 50);
    const QImage full = windows.picture(candidates.first().id, std::nullopt);
    EXPECT_EQ(full.size(), candidates.first().frame.size());
}

TEST(X11WindowSystem, AStuckServerHoldsTheGuiThreadATenthOfASecondAtMost)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t window = desktop.addWindow("Front", 0x3366aa);
    X11WindowSystem windows(desktop.name());
    ASSERT_TRUE(eventually([&] { return windows.focusedWindow() == quint64(window); }));
    const std::optional<QRect> before = windows.frame(window);
    ASSERT_TRUE(before);

    const pid_t server = pid_t(desktop.serverProcessId());
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    // Without the limit the questions below would wait for this.
    std::thread waking([server] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(server, SIGCONT);
    });
    QElapsedTimer clock;
    clock.start();
    const bool available = windows.isAvailable();
    const std::optional<QRect> frame = windows.frame(window);
    const std::optional<quint64> focused = windows.focusedWindow();
    const qint64 waited = clock.elapsed();
    waking.join();

    EXPECT_FALSE(available);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(focused);
    EXPECT_LT(waited, 3 * 100 + 200);
    // The late answers are dropped, not taken for those of later questions.
    EXPECT_TRUE(windows.isAvailable());
    EXPECT_EQ(windows.frame(window), before);
    EXPECT_EQ(windows.focusedWindow(), quint64(window));
}

TEST(X11WindowSystem, ReadsTheButtonPlacesATaskBarPublishesAndMinimises)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t placed = desktop.addWindow("Placed", 0xff0000);
    const xcb_window_t unplaced = desktop.addWindow("Unplaced", 0x00ff00);
    const xcb_window_t empty = desktop.addWindow("Empty", 0x0000ff);
    // As a task bar does for the windows it shows buttons of.
    const auto publish = [&desktop](xcb_window_t window, std::array<uint32_t, 4> place) {
        xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, window,
                            internedAtom(desktop.connection(), "_NET_WM_ICON_GEOMETRY"), XCB_ATOM_CARDINAL, 32, 4,
                            place.data());
        xcb_flush(desktop.connection());
    };
    publish(placed, {100, 440, 40, 40});
    publish(empty, {0, 0, 0, 0});
    (void)unplaced;
    X11WindowSystem windows(desktop.name());
    EXPECT_TRUE(eventually([&] {
        return windows.taskBarButtons()
            == QList<Platform::TaskBarButton>{{placed, qint32(::getpid()), QRect(100, 440, 40, 40), false}};
    }));

    windows.minimise(placed); // the window manager marks it hidden, and the button says so
    EXPECT_TRUE(eventually([&] {
        return windows.taskBarButtons()
            == QList<Platform::TaskBarButton>{{placed, qint32(::getpid()), QRect(100, 440, 40, 40), true}};
    }));
}

TEST(X11WindowSystem, FollowsTheTaskBarMovingAButtonAndWindowsComing)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t first = desktop.addWindow("First", 0xff0000);
    X11WindowSystem windows(desktop.name());
    int changes = 0;
    QObject::connect(&windows, &Platform::WindowSystem::taskBarButtonsChanged, [&] { ++changes; });
    windows.followTaskBarButtons(true);
    desktop.addWindow("Second", 0x00ff00);
    ASSERT_TRUE(eventually([&] { return changes > 0; })) << "a new window may bring a button";
    const int before = changes;
    const std::array<uint32_t, 4> place{10, 440, 40, 40};
    xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, first,
                        internedAtom(desktop.connection(), "_NET_WM_ICON_GEOMETRY"), XCB_ATOM_CARDINAL, 32, 4,
                        place.data());
    xcb_flush(desktop.connection());
    EXPECT_TRUE(eventually([&] { return changes > before; })) << "a moved button is told";

    windows.followTaskBarButtons(false);
    QCoreApplication::processEvents();
    const int stopped = changes;
    xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, first,
                        internedAtom(desktop.connection(), "_NET_WM_ICON_GEOMETRY"), XCB_ATOM_CARDINAL, 32, 4,
                        place.data());
    xcb_flush(desktop.connection());
    EXPECT_FALSE(eventually([&] { return changes > stopped; }, 300));
}
