#include "Features/Timers/TimerCoordinator.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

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
