#include "Features/Timers/TimerCoordinator.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/PrivateNotifyd.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Features::Timers;

TEST(TimerNotificationsOnBus, EachLiveEndingIsOneNotifyTitledTessaryWithItsBodyEscaped)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    StandInNotificationServer server{bus.address()};
    ASSERT_TRUE(server.isServing());
    Platform::Linux::FreedesktopNotifier notifier{bus.address()};
    QTemporaryDir folder;
    ManualGatheringClock windows;
    double now = 1'772'442'000;
    TimerService service(std::make_unique<TimerStore>(folder.path(), windows), [&now] { return now; }, TimerCalendar(QTimeZone::utc()),
                         [] { return FocusBreaks{}; });
    int overlays = 0;
    TimerCoordinator coordinator(service, notifier, {.showOverlay = [&overlays](const QString&, const QString&) { ++overlays; }});
    coordinator.install();
    service.addTimer(60, QStringLiteral("<b>tea</b>"));
    service.addTimer(120, QString());
    now += 60;
    service.tick();
    now += 60;
    service.tick();
    ASSERT_TRUE(eventually([&] { return server.notified().size() == 2; }));
    EXPECT_EQ(server.notified()[0].summary, "Tessary");
    EXPECT_EQ(server.notified()[0].body, "&lt;b&gt;tea&lt;/b&gt; is done");
    EXPECT_EQ(server.notified()[1].body, "2 min timer is done");
    EXPECT_EQ(overlays, 2);
    eventually([] { return false; }, 200);
    EXPECT_EQ(server.notified().size(), 2);
}

// Xfce's notification daemon stopped (SIGSTOP) while Tessary runs: an ending
// whose banner it does not take within a second is shown on Tessary's own
// overlay again, rather than waiting for the daemon; one it takes is not.
TEST(TimerNotificationsOnBus, AnEndingAStalledDaemonDoesNotTakeIsShownOnTheOverlayInstead)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    PrivateNotifyd daemon(bus.address(), display.environment());
    REQUIRE_SERVER(daemon);
    Platform::Linux::FreedesktopNotifier notifier{bus.address()};
    QTemporaryDir folder;
    ManualGatheringClock windows;
    double now = 1'772'442'000;
    TimerService service(std::make_unique<TimerStore>(folder.path(), windows), [&now] { return now; },
                         TimerCalendar(QTimeZone::utc()), [] { return FocusBreaks{}; });
    QStringList overlays;
    TimerCoordinator coordinator(service, notifier,
                                 {.showOverlay = [&overlays](const QString& text, const QString&) { overlays.append(text); }});
    coordinator.install();

    service.addTimer(5, QStringLiteral("tea"));
    now += 5;
    service.tick();
    ASSERT_TRUE(eventually([&] { return notifier.isAuthorised() == true; }));
    eventually([] { return false; }, 2 * Platform::Notifier::takenWithinMs);
    EXPECT_EQ(overlays, QStringList{QStringLiteral("tea is done")}) << "taken: the banner alone follows the overlay";

    daemon.stall();
    service.addTimer(5, QStringLiteral("bread"));
    now += 5;
    service.tick();
    EXPECT_TRUE(eventually([&] { return overlays.count(QStringLiteral("bread is done")) == 2; }))
        << overlays.join(u'|').toStdString();
}

