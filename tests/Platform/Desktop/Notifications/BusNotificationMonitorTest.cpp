#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Platform::NotifyCall;
using Platform::Linux::BusNotificationMonitor;

namespace {

class BusNotificationMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
            GTEST_SKIP() << "notify-send (libnotify-bin, from scripts/setup) is not installed";
        ASSERT_TRUE(server.isServing());
        QObject::connect(&monitor, &BusNotificationMonitor::called, [this](const NotifyCall& call) { calls.append(call); });
        QObject::connect(&monitor, &BusNotificationMonitor::attached, [this](bool watching) { attached = watching; });
    }

    bool startWatching()
    {
        monitor.start();
        return eventually([this] { return attached.has_value(); }) && *attached;
    }

    bool notify(const QStringList& arguments) { return StandInNotificationServer::notifySend(bus.address(), arguments); }

    PrivateBus bus;
    StandInNotificationServer server{bus.address()};
    BusNotificationMonitor monitor{bus.address()};
    QList<NotifyCall> calls;
    std::optional<bool> attached;
};

} // namespace

TEST_F(BusNotificationMonitorTest, HandsOverEachNotifyCallAsItWasSent)
{
    ASSERT_TRUE(startWatching());
    EXPECT_TRUE(monitor.isWatching());
    ASSERT_TRUE(notify({"-a", "Mail", "Lunch", "<b>Soon</b> &amp; near"}));
    ASSERT_TRUE(notify({"-a", "Mail", "-r", "7", "Lunch moved", "To one"}));
    ASSERT_TRUE(notify({"-a", "", "-h", "string:desktop-entry:org.example.Mail", "-h", "int:value:40", "Hinted", ""}));
    ASSERT_TRUE(eventually([this] { return calls.size() == 3; }));

    EXPECT_EQ(calls[0].appName, "Mail");
    EXPECT_EQ(calls[0].summary, "Lunch");
    EXPECT_EQ(calls[0].body, "<b>Soon</b> &amp; near"); // reduced by the feature, not here
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_FALSE(calls[0].desktopEntry);
    EXPECT_TRUE(calls[0].sender.startsWith(':'));
    EXPECT_EQ(calls[1].replacesId, 7u);
    EXPECT_EQ(calls[2].desktopEntry, "org.example.Mail");
    EXPECT_EQ(calls[2].summary, "Hinted");
    EXPECT_EQ(server.notifyCount(), 3);
}

TEST_F(BusNotificationMonitorTest, OnlyNotifyCallsReachItAndNothingAfterStop)
{
    ASSERT_TRUE(startWatching());
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-other-client"));
    QDBusMessage other = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.example.NotNotifications"),
                                                        QStringLiteral("Notify"));
    other << QStringLiteral("Other") << 0u << QString() << QStringLiteral("Secret") << QString() << QStringList()
          << QVariantMap() << -1;
    // Sent first: had the monitor been handed it, it would come before the Notify.
    ASSERT_TRUE(client.send(other));
    ASSERT_TRUE(eventually([this] { return server.callCount() == 1; }));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-other-client"));
    ASSERT_TRUE(notify({"-a", "Mail", "Seen"}));
    ASSERT_TRUE(eventually([this] { return !calls.isEmpty(); }));
    eventually([] { return false; }, 200);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].summary, "Seen");

    monitor.stop();
    EXPECT_FALSE(monitor.isWatching());
    ASSERT_TRUE(notify({"-a", "Mail", "After"}));
    eventually([] { return false; }, 200);
    EXPECT_EQ(calls.size(), 1);

    // Watching again is a fresh run.
    attached.reset();
    ASSERT_TRUE(startWatching());
    ASSERT_TRUE(notify({"-a", "Mail", "Again"}));
    ASSERT_TRUE(eventually([this] { return calls.size() == 2; }));
    EXPECT_EQ(calls[1].summary, "Again");
}

TEST(BusNotificationMonitor, WithoutABusItSaysItDoesNotWatch)
{
    BusNotificationMonitor monitor(QStringLiteral("unix:path=/nonexistent/tessary-bus"));
    std::optional<bool> attached;
    QObject::connect(&monitor, &BusNotificationMonitor::attached, [&](bool watching) { attached = watching; });
    monitor.start();
    ASSERT_TRUE(eventually([&] { return attached.has_value(); }));
    EXPECT_FALSE(*attached);
    EXPECT_FALSE(monitor.isWatching());
}
