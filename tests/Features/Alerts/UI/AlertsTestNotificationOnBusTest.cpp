#include "Features/Alerts/UI/AlertsSettingsView.h"

#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/UI/AlertThresholdRow.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// "Send a Test" on the pane reaches a notification server on the session
// bus, titled by the threshold and saying only its summary; without a
// server on the bus it sends nothing, asks nothing and the pane says so.
TEST(AlertsTestNotificationOnBus, SendATestReachesTheServer)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    {
        Platform::Linux::FreedesktopNotifier notifier{bus.address()};
        Features::Alerts::AlertService service{defaults.rules(), notifier, [] { return 0.0; }};
        Features::Alerts::AlertsSettingsView view{service, {}};
        view.rows().first()->testButton()->click();
        eventually([] { return false; }, 200);
        EXPECT_EQ(notifier.isAuthorised(), std::nullopt) << "nothing asked with no server";
        EXPECT_FALSE(view.warning()->isHidden()) << "no server: the pane's warning shows";
    }

    StandInNotificationServer server{bus.address()};
    ASSERT_TRUE(server.isServing());
    Platform::Linux::FreedesktopNotifier notifier{bus.address()};
    Features::Alerts::AlertService service{defaults.rules(), notifier, [] { return 0.0; }};
    Features::Alerts::AlertsSettingsView view{service, {}};
    Features::Alerts::AlertThresholdRow* battery = view.rows().first();
    ASSERT_EQ(battery->id(), "battery.low");
    battery->testButton()->click();
    ASSERT_TRUE(eventually([&] { return server.notified().size() == 1; }));
    EXPECT_EQ(server.notified()[0].summary, "Battery is low");
    EXPECT_EQ(server.notified()[0].body, "This is a test. Tessary will say this when: Below 20%.");
    EXPECT_EQ(service.isAuthorised(), true);
    EXPECT_TRUE(view.warning()->isHidden());
}
