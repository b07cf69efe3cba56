#include "Features/Alerts/AlertCoordinator.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AccessoryAlertFeed.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothDevice.h"
#include "Features/Disks/Disk.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "TestVolume.h"

#include <gtest/gtest.h>

#include <QThread>

using Features::Alerts::AlertCoordinator;
using Features::Alerts::AlertSampleReadings;
using Features::Alerts::CPUSample;

namespace {

Features::Disks::Disk volume(qint64 total, qint64 free)
{
    return testVolume("", total, free);
}

Core::SensorReading temperature(const char* id, std::optional<double> value)
{
    Core::SensorReading reading;
    reading.id = QString::fromLatin1(id);
    reading.value = value;
    return reading;
}

class AlertCoordinatorTest : public ::testing::Test {
protected:
    AlertCoordinatorTest()
    {
        alerts.setEnabled(true, QStringLiteral("cpu.high"));
        alerts.setEnabled(true, QStringLiteral("temperature.high"));
    }

    // One pass at `at`, waited for.
    void pass(double at)
    {
        now = at;
        const int before = passes;
        coordinator.sample();
        ASSERT_TRUE(eventually([&] { return passes > before; }));
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeNotifier notifier;
    double now = 0;
    Features::Alerts::AlertService alerts{defaults.rules(), notifier, [this] { return now; }};
    Platform::Fake::FakeBluetoothAccessories accessories;
    Core::SharedTick tick;
    Features::Bluetooth::BluetoothBatteryService bluetooth{tick, accessories, QString(), 3000};
    Features::Alerts::AccessoryAlertFeed feed{alerts, bluetooth, [] { return QList<Features::Bluetooth::BluetoothDevice>(); }};
    std::optional<AlertSampleReadings::Battery> battery = AlertSampleReadings::Battery{5, true};
    QList<Features::Disks::Disk> volumes{volume(100, 8), volume(1000, 500)};
    std::optional<double> cpu = 0.95;
    std::optional<int> memoryLevel = 0;
    QList<Core::SensorReading> temperatures{temperature("temperature.cpu.0", 80),
                                                               temperature("temperature.gpu", 97),
                                                               temperature("temperature.ssd", 120)};
    int passes = 0;
    AlertCoordinator coordinator{tick, alerts, feed,
                                 AlertCoordinator::Sources{
                                     [this] { return battery; },
                                     [this] { return volumes; },
                                     [this] { return cpu; },
                                     [this] { return memoryLevel; },
                                     [this] {
                                         ++passes; // read last, on the GUI thread
                                         return temperatures;
                                     },
                                     [this] { return now; },
                                 }};
};

} // namespace

TEST(AlertSamplerValues, TheLowestFreeShareOfTheVolumesWithASize)
{
    EXPECT_NEAR(AlertCoordinator::lowestFreePercent({volume(100, 8), volume(1000, 500)}).value_or(-1), 8, 1e-9);
    EXPECT_EQ(AlertCoordinator::lowestFreePercent({volume(100, 150)}), 100); // more free than total
    EXPECT_EQ(AlertCoordinator::lowestFreePercent({volume(0, 0)}), std::nullopt);
}

TEST(AlertSamplerValues, TheCPUAverageWaitsForNineteenSamplesOverThreeQuartersOfTheWindow)
{
    QList<CPUSample> samples;
    QList<int> reportedAt;
    for (int pass = 0; pass < 25; ++pass) {
        const double now = 15.0 * pass;
        samples.append({now, pass < 22 ? 0.95 : 0.35});
        if (const auto average = AlertCoordinator::sustainedAverage(samples, now, 300, 15)) {
            reportedAt.append(pass);
            EXPECT_LE(samples.first().at, now) << pass;
            EXPECT_GE(samples.first().at, now - 300) << pass;
            if (pass == 18) {
                EXPECT_NEAR(*average, 0.95, 1e-9);
            }
        }
    }
    // 19 samples first span 270 s at the 19th pass; earlier ones age out.
    EXPECT_EQ(reportedAt.first(), 18);
    EXPECT_EQ(reportedAt.size(), 7);
    EXPECT_EQ(samples.size(), 21);

    // Without a duration the window is 30 s: two samples over 22.5 s.
    QList<CPUSample> short30{{0, 1}};
    EXPECT_EQ(AlertCoordinator::sustainedAverage(short30, 15, 30, 15), std::nullopt);
    short30.append({22.5, 0});
    EXPECT_EQ(AlertCoordinator::sustainedAverage(short30, 22.5, 30, 15), 0.5);
}

TEST_F(AlertCoordinatorTest, APassHandsTheReadingsOverInOrder)
{
    pass(0);
    // On the adapter at 5 %: recorded, not alerted; the rest as read.
    EXPECT_EQ(alerts.lastReported().value(QStringLiteral("battery.low")), 5);
    EXPECT_NEAR(alerts.lastReported().value(QStringLiteral("disk.free")), 8, 1e-9);
    EXPECT_EQ(alerts.lastReported().value(QStringLiteral("temperature.high")), 97);
    EXPECT_EQ(alerts.lastReported().value(QStringLiteral("memory.pressure")), 0);
    EXPECT_FALSE(alerts.lastReported().contains(QStringLiteral("cpu.high"))); // too few samples
    QStringList keys;
    for (const auto& posted : notifier.posted)
        keys.append(posted.key);
    EXPECT_EQ(keys, (QStringList{"disk.free", "temperature.high"}));

    battery->onAdapter = false; // unplugged at 5 %
    pass(15);
    EXPECT_EQ(notifier.posted.last().key, "battery.low");

    for (int n = 2; n < 19; ++n)
        pass(15.0 * n);
    EXPECT_EQ(notifier.posted.last().key, "cpu.high");
    EXPECT_NEAR(alerts.lastReported().value(QStringLiteral("cpu.high")), 95, 1e-9);
    EXPECT_EQ(coordinator.cpuSamples().size(), 19);

    alerts.setEnabled(false, QStringLiteral("cpu.high"));
    pass(300);
    EXPECT_TRUE(coordinator.cpuSamples().isEmpty());
}

TEST_F(AlertCoordinatorTest, APassStillReadingAtAStopIsDropped)
{
    std::atomic<bool> release = false;
    volumes.clear();
    AlertCoordinator slow{tick, alerts, feed,
                          AlertCoordinator::Sources{
                              [&release]() -> std::optional<AlertSampleReadings::Battery> {
                                  while (!release)
                                      QThread::msleep(1);
                                  return AlertSampleReadings::Battery{1, false};
                              },
                              {}, {}, {}, {}, [this] { return now; }}};
    slow.start(15);
    EXPECT_TRUE(slow.isRunning());
    slow.sample();
    slow.stop();
    release = true;
    eventually([] { return false; }, 150); // time for a finish that should not come

    EXPECT_FALSE(alerts.lastReported().contains(QStringLiteral("battery.low")));
    EXPECT_FALSE(slow.isRunning());
}
