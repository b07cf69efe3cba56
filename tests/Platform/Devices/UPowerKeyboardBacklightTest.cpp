#include "Platform/Devices/UPowerKeyboardBacklight.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace {

// UPower's keyboard light: a maximum of 3 and the level last set.
class StandInKeyboardLight : public QDBusVirtualObject {
public:
    int brightness = 1;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.UPower.KbdBacklight"))
            return false;
        if (message.member() == QLatin1String("GetMaxBrightness"))
            connection.send(message.createReply(3));
        else if (message.member() == QLatin1String("GetBrightness"))
            connection.send(message.createReply(brightness));
        else if (message.member() == QLatin1String("SetBrightness")) {
            brightness = message.arguments().value(0).toInt();
            connection.send(message.createReply());
        } else
            return false;
        return true;
    }
};

} // namespace

TEST(UPowerKeyboardBacklight, ReadsAndSetsUPowersLightOverTheBus)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-upower"));
    StandInKeyboardLight light;
    ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/org/freedesktop/UPower/KbdBacklight"), &light));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.UPower")));
    // The stand-in answers on this thread's loop, so calls go from another.
    FileTree leds;
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-upower-client"));
    Platform::Linux::UPowerKeyboardBacklight backlight(client, leds.path());
    std::optional<double> level;
    std::thread asking([&] {
        const Base::Result<std::optional<double>> read = backlight.level();
        level = read ? *read : std::nullopt;
    });
    eventually([&] { return level.has_value(); }, 3000);
    asking.join();
    ASSERT_TRUE(level);
    EXPECT_DOUBLE_EQ(*level, 1.0 / 3);

    bool sent = false;
    std::thread setting([&] { sent = backlight.setLevel(0.7); });
    eventually([&] { return light.brightness == 2; }, 3000);
    setting.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(light.brightness, 2);
    server.unregisterObject(QStringLiteral("/org/freedesktop/UPower/KbdBacklight"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-upower"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-upower-client"));
}

TEST(UPowerKeyboardBacklight, WithoutUPowerTheBuiltInLedComesBeforeAUsbOne)
{
    FileTree leds;
    // A USB keyboard's light, first by name, sits under its USB device.
    leds.write("devices/usb1/1-2/input3::kbd_backlight/max_brightness", "2\n");
    leds.write("devices/usb1/1-2/input3::kbd_backlight/brightness", "2\n");
    ASSERT_TRUE(QFile::link(leds.path() + "/devices/usb1/1-2/input3::kbd_backlight", leds.path() + "/input3::kbd_backlight"));
    leds.write("tpacpi::kbd_backlight/max_brightness", "4\n");
    leds.write("tpacpi::kbd_backlight/brightness", "1\n");
    leds.write("tpacpi::power/max_brightness", "1\n");
    // Nothing answers for UPower on an unconnected bus.
    Platform::Linux::UPowerKeyboardBacklight backlight(QDBusConnection(QStringLiteral("tessary-test-no-bus")),
                                                       leds.path());
    const Base::Result<std::optional<double>> read = backlight.level();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, 0.25);
    EXPECT_FALSE(backlight.setLevel(0.5));
}
