#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/Notifications/UI/RecentNotificationsPanelController.h"

#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XcbWindowPlace.h"
#include "Support/XcbWindowWords.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Features::Notifications;

namespace {

const char* const recentNotificationsVariable = "TESSARY_RECENT_NOTIFICATIONS_DISPLAY";

template <typename T> using NotificationsReply = std::unique_ptr<T, decltype(&std::free)>;

QList<uint32_t> rootWords(xcb_connection_t* connection, const char* name, uint32_t type)
{
    return xcbWindowWords(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, name, type);
}

// The window manager's frame around `window`: its ancestor just under the root.
QRect framePlace(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (xcb_window_t at = window;;) {
        NotificationsReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, at), nullptr),
                                                        &std::free);
        if (!tree)
            return {};
        if (tree->parent == root)
            return xcbWindowPlace(connection, root, at);
        at = tree->parent;
    }
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    NotificationsReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// A desktop with a 24-high tray along the top of a 1366×768 screen, its work
// area below the tray, a window of another program open; the copy opens
// Recent Notifications there.
void openOnADesktop(WindowManagedDisplay::Manager manager)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")}, manager);
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    QProcess tray;
    tray.setProcessEnvironment(desktop.environment());
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                          QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                                          QStringLiteral("--height"), QStringLiteral("24"), QStringLiteral("--SetDockType"),
                                          QStringLiteral("true"), QStringLiteral("--SetPartialStrut"), QStringLiteral("true")});
    ASSERT_TRUE(tray.waitForStarted(eventuallyTimeoutMs));
    ASSERT_TRUE(eventually([&] { return rootWords(desktop.connection(), "_NET_WORKAREA", XCB_ATOM_CARDINAL).value(1) == 24; }))
        << "the tray's strut leaves a work area below it";
    desktop.addWindow("Another program", 0x336699, true, 900, 600);
    DisplayProcess::runOn(desktop.name(), desktop.environment(),
                          QStringLiteral("RecentNotificationsOnDisplayChild.OpensMappedRaisedAndInsideTheWorkArea"),
                          recentNotificationsVariable);
    tray.kill();
    tray.waitForFinished(3000);
}

} // namespace

TEST(RecentNotificationsOnADesktop, UnderOpenbox)
{
    openOnADesktop(WindowManagedDisplay::Manager::openbox);
}

// Xfce's window manager leaves a window unmapped that asks for every
// workspace by the desktop number alone.
TEST(RecentNotificationsOnADesktop, UnderXfwm4)
{
    openOnADesktop(WindowManagedDisplay::Manager::xfwm4);
}

TEST(RecentNotificationsOnDisplayChild, OpensMappedRaisedAndInsideTheWorkArea)
{
    if (!DisplayProcess::isTheCopy(recentNotificationsVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    FeatureTestContext features{fakes};
    NotificationsFeature& mirror = features.install<NotificationsFeature>(fakes);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(work.top(), 24);
    xcb_connection_t* connection = xcb_connect(qgetenv(recentNotificationsVariable).constData(), nullptr);

    features.contributions().hubPlace(QStringLiteral("tool.notifications"))->open();
    QWidget* window = mirror.panel().panel();
    ASSERT_TRUE(window);
    const xcb_window_t id = xcb_window_t(window->winId());
    EXPECT_TRUE(eventually([&] { return isViewable(connection, id); })) << "mapped";
    QRect frame;
    const auto placed = [&] {
        frame = framePlace(connection, id);
        return frame.top() == work.top() + 12 && frame.right() == work.right() - 16;
    };
    EXPECT_TRUE(eventually(placed)) << "the frame, title bar included, 12 under the tray and 16 in from the edge: "
                                    << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
    EXPECT_TRUE(work.contains(frame));
    // Above the other program's window, below the tray's dock: an ordinary
    // window, which another may cover, listed in the task bar.
    EXPECT_TRUE(eventually([&] { return xcbTopWindowBesideDocks(connection) == id; })) << "raised over the other program's window";
    EXPECT_EQ(xcbWindowWords(connection, id, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM),
              QList<uint32_t>{internedAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")});
    const QList<uint32_t> states = xcbWindowWords(connection, id, "_NET_WM_STATE", XCB_ATOM_ATOM);
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_FALSE(states.contains(internedAtom(connection, state))) << state;
    xcb_disconnect(connection);
}
