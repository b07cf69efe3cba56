#include "Platform/Devices/UPowerPowerChanges.h"

#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <gtest/gtest.h>

TEST(UPowerPowerChanges, AnnouncesUPowersPropertyChangesWhileWatching)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-upower-changes"));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.UPower")));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-upower-changes-client"));
    Platform::Linux::UPowerPowerChanges changes(client);
    int announced = 0;
    QObject::connect(&changes, &Platform::PowerChanges::changed, [&] { ++announced; });

    const auto emitChange = [&server](const QString& path, const QString& property, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.freedesktop.UPower.Device") << QVariantMap{{property, value}} << QStringList{};
        server.send(signal);
    };
    emitChange(QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice"), QStringLiteral("Percentage"), 40.0);
    // The bus keeps one sender's messages in order: once this call returns,
    // the notice above has been routed, before the watch began.
    server.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UPower"));
    changes.setWatching(true);
    EXPECT_TRUE(changes.isWatching());
    emitChange(QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice"), QStringLiteral("Percentage"), 39.0);
    emitChange(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("OnBattery"), false);
    EXPECT_TRUE(eventually([&] { return announced == 2; }));
    changes.setWatching(false);
    emitChange(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("OnBattery"), true);
    server.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UPower"));
    // A notice sent after the stop would arrive in the same time.
    eventually([] { return false; }, 200);
    EXPECT_EQ(announced, 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-upower-changes"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-upower-changes-client"));
}
