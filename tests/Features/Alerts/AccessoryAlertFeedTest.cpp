#include "Features/Alerts/AccessoryAlertFeed.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothDevice.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>

using Features::Alerts::AccessoryAlertFeed;
using Features::Alerts::AccessoryReading;
using Features::Bluetooth::BluetoothDevice;

namespace {

BluetoothDevice accessory(const char* id, const char* name, std::optional<int> percent, std::optional<int> left = {},
                          std::optional<int> right = {}, std::optional<int> casePercent = {}, bool connected = true)
{
    BluetoothDevice device;
    device.id = QString::fromLatin1(id);
    device.name = QString::fromLatin1(name);
    device.isConnected = connected;
    device.percent = percent;
    device.leftPercent = left;
    device.rightPercent = right;
    device.casePercent = casePercent;
    return device;
}

class AccessoryAlertFeedTest : public ::testing::Test {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeNotifier notifier;
    Features::Alerts::AlertService alerts{defaults.rules(), notifier, [] { return 0.0; }};
    Platform::Fake::FakeBluetoothAccessories accessories;
    Core::SharedTick tick;
    Features::Bluetooth::BluetoothBatteryService bluetooth{tick, accessories, QString(), 3000};
    QList<BluetoothDevice> devices;
    std::atomic<int> reads = 0;
    AccessoryAlertFeed feed{alerts, bluetooth, [this] {
                                ++reads;
                                return devices;
                            }};
};

} // namespace

TEST(AccessoryReadingsTest, TheCaseCountsOnlyAlone)
{
    const QList<AccessoryReading> readings = AccessoryAlertFeed::readings({
        accessory("buds", "Buds", {}, 15, 60, 5),
        accessory("case", "Case", {}, {}, {}, 5),
        accessory("gone", "Gone", 3, {}, {}, {}, false),
        accessory("mute", "Mute", {}),
    });
    EXPECT_EQ(readings, (QList<AccessoryReading>{{"buds", "Buds", 15}, {"case", "Case", 5}}));
}

TEST_F(AccessoryAlertFeedTest, ReadsOffTheGuiThreadAtMostOnceAMinute)
{
    devices = {accessory("AA", "Keyboard", 12), accessory("BB", "Mouse", 18)};
    feed.sample(0);
    EXPECT_TRUE(feed.isReading());
    feed.sample(1); // a read is under way
    ASSERT_TRUE(eventually([this] { return !feed.isReading(); }));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(notifier.posted.size(), 2);
    EXPECT_EQ(notifier.posted[0].key, "bluetooth.low/AA");
    EXPECT_EQ(notifier.posted[1].key, "bluetooth.low/BB");
    EXPECT_EQ(alerts.lastReported().value(QStringLiteral("bluetooth.low")), 12);

    feed.sample(15);
    EXPECT_FALSE(feed.isReading());
    // Switched off, the next pass forgets when it last read.
    alerts.setEnabled(false, QStringLiteral("bluetooth.low"));
    feed.sample(20);
    alerts.setEnabled(true, QStringLiteral("bluetooth.low"));
    feed.sample(21);
    EXPECT_TRUE(feed.isReading());
    ASSERT_TRUE(eventually([this] { return !feed.isReading(); }));
    EXPECT_EQ(reads, 2);
}
