#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using Features::Battery::BatteryInfo;
using Features::Disks::Disk;
using Features::Disks::DiskHealth;
using Features::Network::InterfaceKind;
using Core::MachineFacts;
using Features::SystemMonitor::MonitorReadings;

namespace {

Disk volume(const QString& id, const QString& mountPoint)
{
    Disk disk;
    disk.id = id;
    disk.url = mountPoint;
    disk.name = id;
    disk.totalBytes = 1000;
    disk.freeBytes = 400;
    return disk;
}

// Background reads wait in a list until the test runs them, so a test says
// exactly which read finishes when.
struct HeldReads {
    QList<std::function<void()>> waiting;
    MonitorReadings::Runner runner()
    {
        return [this](std::function<void()> work) { waiting.append(std::move(work)); };
    }
    // Runs the oldest read and delivers its result.
    void finishOne()
    {
        ASSERT_FALSE(waiting.isEmpty());
        waiting.takeFirst()();
        QCoreApplication::processEvents();
    }
};

struct ReadingsFixture {
    std::optional<BatteryInfo> battery;
    QList<Disk> volumes{volume(QStringLiteral("sdb1"), QStringLiteral("/media/usb")),
                        volume(QStringLiteral("nvme0n1p2"), QStringLiteral("/"))};
    std::optional<DiskHealth> health = DiskHealth{};
    std::optional<InterfaceKind> kind = InterfaceKind::wifi;
    QStringList healthReadsOf;
    QList<Shell::ListeningPorts::Port> ports;
    QList<quint16> stopped;
    HeldReads reads;

    MonitorReadings make()
    {
        return MonitorReadings(
            {
                [this] { return battery; },
                [this] { return volumes; },
                [this](const QString& device) {
                    healthReadsOf.append(device);
                    return health;
                },
                [this] { return kind; },
                [this] { return ports; },
                [] { return quint16(40000); },
                [this](const Shell::ListeningPorts::Port& port) { stopped.append(port.number); },
            },
            Core::MachineFacts{}, reads.runner());
    }
};

} // namespace

TEST(MonitorReadings, StartReadsTheBatteryAtOnceAndTheRootVolumeWithItsHealthInTheBackground)
{
    ReadingsFixture fixture;
    MonitorReadings readings = fixture.make();
    EXPECT_FALSE(readings.batteryRead());

    readings.start(5);
    EXPECT_TRUE(readings.isRunning());
    EXPECT_TRUE(readings.batteryRead());
    EXPECT_FALSE(readings.battery()); // no internal battery
    EXPECT_FALSE(readings.startupDisk());

    fixture.reads.finishOne();
    ASSERT_TRUE(readings.startupDisk());
    EXPECT_EQ(readings.startupDisk()->id, QStringLiteral("nvme0n1p2"));
    EXPECT_TRUE(readings.diskHealthRead());
    EXPECT_TRUE(readings.diskHealth());
    EXPECT_EQ(fixture.healthReadsOf, QStringList{QStringLiteral("nvme0n1p2")});
    EXPECT_EQ(readings.interfaceKind(), InterfaceKind::wifi);
}

TEST(MonitorReadings, TimerRefreshesLeaveTheHealthAsTheStartLeftIt)
{
    ReadingsFixture fixture;
    MonitorReadings readings = fixture.make();
    readings.start(5);
    fixture.reads.finishOne();

    fixture.volumes = {volume(QStringLiteral("sda2"), QStringLiteral("/"))};
    fixture.health.reset();
    fixture.kind.reset();
    readings.refresh(false);
    fixture.reads.finishOne();
    EXPECT_EQ(readings.startupDisk()->id, QStringLiteral("sda2"));
    EXPECT_TRUE(readings.diskHealth()); // still the start's
    EXPECT_EQ(fixture.healthReadsOf.size(), 1);
    EXPECT_FALSE(readings.interfaceKind());
}

TEST(MonitorReadings, NoRootVolumeStillCountsAsAHealthRead)
{
    ReadingsFixture fixture;
    fixture.volumes = {volume(QStringLiteral("sdb1"), QStringLiteral("/media/usb"))};
    MonitorReadings readings = fixture.make();
    readings.start(5);
    fixture.reads.finishOne();
    EXPECT_FALSE(readings.startupDisk());
    EXPECT_FALSE(readings.diskHealth());
    EXPECT_TRUE(readings.diskHealthRead());
    EXPECT_TRUE(fixture.healthReadsOf.isEmpty());
}

TEST(MonitorReadings, ResultsOfASupersededRefreshAreDroppedWhileTheBatteryIsAlwaysTheLatest)
{
    ReadingsFixture fixture;
    MonitorReadings readings = fixture.make();
    readings.start(5);
    readings.stop();
    EXPECT_FALSE(readings.isRunning());
    fixture.reads.finishOne();
    EXPECT_FALSE(readings.startupDisk());
    EXPECT_FALSE(readings.diskHealthRead());
    EXPECT_TRUE(fixture.reads.waiting.isEmpty()); // a stop folds nothing in

    BatteryInfo charged;
    charged.percentage = 80;
    fixture.battery = charged;
    readings.start(5);
    EXPECT_EQ(readings.battery(), charged); // read at once
    fixture.reads.finishOne();
    EXPECT_TRUE(readings.startupDisk());
}

TEST(MonitorReadings, RefreshesDuringAReadFoldIntoOneMoreReadThatKeepsTheHealthAsked)
{
    ReadingsFixture fixture;
    MonitorReadings readings = fixture.make();
    readings.start(5);
    readings.start(5); // twice in a row: one timer, the second's health applies
    readings.refresh(false);
    readings.refresh(false);
    EXPECT_EQ(fixture.reads.waiting.size(), 1);

    fixture.reads.finishOne(); // superseded: dropped, and the folded read starts
    EXPECT_FALSE(readings.diskHealthRead());
    ASSERT_EQ(fixture.reads.waiting.size(), 1);
    fixture.reads.finishOne();
    EXPECT_TRUE(readings.diskHealthRead());
    EXPECT_EQ(fixture.healthReadsOf.size(), 2);
    EXPECT_TRUE(fixture.reads.waiting.isEmpty());
    EXPECT_EQ(readings.findChildren<QObject*>().size(), 1); // the one timer
}

TEST(MonitorReadings, ReadsThePortsInTheBackgroundAndReadsAgainSoonAfterAStop)
{
    ReadingsFixture fixture;
    Shell::ListeningPorts::Port server;
    server.number = 3000;
    fixture.ports = {server};
    MonitorReadings readings = fixture.make();
    EXPECT_EQ(readings.firstEphemeralPort(), 32768);
    readings.start(5);
    EXPECT_FALSE(readings.portsRead());
    fixture.reads.finishOne();
    EXPECT_TRUE(readings.portsRead());
    EXPECT_EQ(readings.ports(), fixture.ports);
    EXPECT_EQ(readings.firstEphemeralPort(), 40000);

    readings.stop(server);
    EXPECT_EQ(fixture.stopped, QList<quint16>{3000});
    EXPECT_TRUE(fixture.reads.waiting.isEmpty());
    ASSERT_TRUE(eventually([&] { return fixture.reads.waiting.size() == 1; })) << "the read after the stop";
    fixture.ports.clear();
    fixture.reads.finishOne();
    EXPECT_TRUE(readings.ports().isEmpty());

    readings.stop(); // no longer running: a stop reads nothing after it
    readings.stop(server);
    QTest::qWait(700);
    EXPECT_TRUE(fixture.reads.waiting.isEmpty());
}

// At quit the Ports feature goes before the readings: a read still queued,
// or under way on a slow service, must not reach its ports afterwards.
TEST(MonitorReadings, AReadLeftAtTheEndReadsNoPorts)
{
    ReadingsFixture fixture;
    int portReads = 0;
    MonitorReadings readings(
        {
            [] { return std::optional<BatteryInfo>(); },
            [&] { return fixture.volumes; },
            [](const QString&) { return std::optional<DiskHealth>(); },
            [] { return std::optional<InterfaceKind>(); },
            [&] {
                ++portReads;
                return QList<Shell::ListeningPorts::Port>();
            },
            [&] {
                ++portReads;
                return quint16(40000);
            },
        },
        MachineFacts{}, fixture.reads.runner());
    readings.start(5);
    readings.end();
    EXPECT_FALSE(readings.isRunning());
    fixture.reads.finishOne();
    EXPECT_EQ(portReads, 0);
    EXPECT_FALSE(readings.portsRead());
}
