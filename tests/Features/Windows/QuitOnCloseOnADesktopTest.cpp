#include "Features/Windows/QuitOnCloseService.h"

#include "Platform/Applications/BusAppQuit.h"
#include "Platform/Applications/X11RunningApplications.h"
#include "Support/Eventually.h"
#include "Support/ExportedActions.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/WindowManagedDisplay.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QTest>

#include <gtest/gtest.h>

using namespace Features::Windows;

// A real window manager's client list and a private session bus: the app
// (this process, under the id its window class gives) is asked through its
// own quit action once its last window has gone, not when one of two goes.
TEST(QuitOnCloseOnADesktop, TheAppsOwnQuitIsAskedOnlyAfterItsLastWindowCloses)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    const QString identifier = QStringLiteral("org.tessary.Fixture");
    QDBusConnection app = QDBusConnection::connectToBus(bus.address(), QStringLiteral("quitting-app"));
    ASSERT_TRUE(app.registerService(identifier));
    ExportedActions actions;
    ASSERT_TRUE(app.registerVirtualObject(QStringLiteral("/org/tessary/Fixture"), &actions));

    const xcb_window_t first = desktop.addWindow("First", 0x3366aa, true, 320, 200, identifier.toUtf8());
    const xcb_window_t second = desktop.addWindow("Second", 0x66aa33, true, 320, 200, identifier.toUtf8());
    QTemporaryDir noEntries;
    Platform::Linux::X11RunningApplications running(desktop.name(), {noEntries.path()});
    Platform::Linux::BusAppQuit quitter(running, bus.address());
    QuitOnCloseService service({running, quitter,
                                [&identifier] { return QuitOnClosePolicy{QuitOnClosePolicy::Mode::only, {identifier}}; },
                                QStringLiteral("tessary"),
                                [](int milliseconds, std::function<void()> work) {
                                    QTimer::singleShot(milliseconds, std::move(work));
                                },
                                [](qint32 pid) { return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }});
    service.start();
    ASSERT_TRUE(eventually([&] { return service.watchedCount() == 1; }));
    // Past the first judgement, which only counts.
    QTest::qWait(QuitOnCloseService::quietMilliseconds + 200);

    const auto destroy = [&desktop](xcb_window_t window) {
        xcb_destroy_window(desktop.connection(), window);
        xcb_flush(desktop.connection());
    };
    destroy(first);
    QTest::qWait(QuitOnCloseService::quietMilliseconds + 300);
    EXPECT_TRUE(actions.activated.isEmpty()) << "one window is left";
    destroy(second);
    EXPECT_TRUE(eventually([&] { return actions.activated == QStringList{QStringLiteral("quit")}; }));
    EXPECT_EQ(service.lastQuit(), identifier);
    QDBusConnection::disconnectFromBus(QStringLiteral("quitting-app"));
}
