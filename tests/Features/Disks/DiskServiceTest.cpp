#include "Core/Beat/SharedTick.h"
#include "Features/Disks/DiskService.h"
#include "Platform/Storage/Fake/FakeVolumeEjector.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

using Features::Disks::Disk;
using Features::Disks::DiskHealth;
using Features::Disks::DiskService;
using Counters = DiskService::Counters;

namespace {

Disk volume(const QString& id)
{
    Disk disk;
    disk.id = id;
    disk.url = "/media/ana/" + id;
    disk.name = id;
    disk.totalBytes = 1000;
    return disk;
}

// Readers a test steers: volumes, counters per device, and a count of SMART
// requests per device. A closed gate holds the volume read on the queue.
class Machine {
public:
    QList<Disk> volumes{volume("sda1"), volume("sdb1")};
    QHash<QString, Counters> counters;
    QHash<QString, int> healthReads;
    std::atomic<double> now = 1000;
    std::atomic<bool> gated = false;
    QSemaphore gate;
    std::atomic<int> samples = 0;

    DiskService::Readers readers()
    {
        return {[this] {
                    if (gated)
                        gate.acquire();
                    ++samples;
                    const QMutexLocker lock(&m_mutex);
                    // Each sample's volumes differ, so each is published.
                    QList<Disk> listed = volumes;
                    for (Disk& disk : listed)
                        disk.totalBytes = sampleMark();
                    return listed;
                },
                [this](const QString& name) -> std::optional<Counters> {
                    const QMutexLocker lock(&m_mutex);
                    return counters.contains(name) ? std::optional(counters.value(name)) : std::nullopt;
                },
                [this](const QString& name) -> std::optional<DiskHealth> {
                    const QMutexLocker lock(&m_mutex);
                    ++healthReads[name];
                    if (name != "sda1")
                        return std::nullopt;
                    DiskHealth health;
                    health.powerOnHours = 12;
                    return health;
                }};
    }
    DiskService::Clock clock()
    {
        return [this] { return now.load(); };
    }
    qint64 sampleMark() const { return qint64(now * 100); }

private:
    QMutex m_mutex;
};

class DiskServiceTest : public ::testing::Test {
protected:
    // Runs the timer's step and waits for its sample to be received.
    void sampleAt(DiskService& service, double now)
    {
        machine.now = now;
        service.refresh();
        waitForTheSample(service);
    }
    void startAt(DiskService& service, double now)
    {
        machine.now = now;
        service.start(3600);
        waitForTheSample(service);
    }
    void waitForTheSample(const DiskService& service)
    {
        ASSERT_TRUE(eventually([&] { return !service.disks().isEmpty() && service.disks()[0].totalBytes == machine.sampleMark(); }));
    }

    Machine machine;
    Platform::Fake::FakeVolumeEjector ejector;
    Core::SharedTick tick;
};

} // namespace

TEST_F(DiskServiceTest, RatesComeFromTheSecondSampleOnAndOnlyFromCountersThatGrew)
{
    machine.counters = {{"sda1", {1000, 2000}}, {"sdb1", {5000, 5000}}};
    DiskService service(tick, machine.readers(), ejector, machine.clock());
    startAt(service, 1000);
    ASSERT_EQ(service.disks().size(), 2);
    EXPECT_FALSE(service.disks()[0].readBytesPerSecond);
    EXPECT_TRUE(service.isRunning());

    const struct {
        double at;
        QHash<QString, Counters> counters;
        std::optional<double> sdaRead, sdaWrite, sdbRead;
    } steps[] = {
        {1002, {{"sda1", {3000, 2000}}, {"sdb1", {6000, 7000}}}, 1000, 0, 500},
        {1004, {{"sda1", {2000, 9000}}, {"sdb1", {6000, 7000}}}, std::nullopt, std::nullopt, 0}, // sda1 went down
        {1004.05, {{"sda1", {9000, 9000}}, {"sdb1", {9000, 9000}}}, std::nullopt, std::nullopt, std::nullopt},
        {1005.05, {{"sda1", {9500, 9000}}}, 500, 0, std::nullopt}, // sdb1 unread
    };
    for (const auto& step : steps) {
        machine.counters = step.counters;
        sampleAt(service, step.at);
        ASSERT_EQ(service.disks().size(), 2);
        EXPECT_EQ(service.disks()[0].readBytesPerSecond, step.sdaRead) << "at " << step.at;
        EXPECT_EQ(service.disks()[0].writeBytesPerSecond, step.sdaWrite) << "at " << step.at;
        EXPECT_EQ(service.disks()[1].readBytesPerSecond, step.sdbRead) << "at " << step.at;
    }

    // A restart starts the rates afresh.
    startAt(service, 1010);
    EXPECT_FALSE(service.disks()[0].readBytesPerSecond);
}

TEST_F(DiskServiceTest, AsksEachDriveForItsHealthAtMostOnceAMinuteAcrossRestarts)
{
    DiskService service(tick, machine.readers(), ejector, machine.clock());
    startAt(service, 1000);
    ASSERT_EQ(service.disks().size(), 2);
    ASSERT_TRUE(service.disks()[0].health);
    EXPECT_EQ(service.disks()[0].health->powerOnHours, 12);
    EXPECT_FALSE(service.disks()[1].health);

    sampleAt(service, 1030);
    service.stop();
    startAt(service, 1059);
    EXPECT_EQ(machine.healthReads, (QHash<QString, int>{{"sda1", 1}, {"sdb1", 1}}));
    EXPECT_TRUE(service.disks()[0].health);

    sampleAt(service, 1060);
    EXPECT_EQ(machine.healthReads, (QHash<QString, int>{{"sda1", 2}, {"sdb1", 2}}));
}

TEST_F(DiskServiceTest, ASampleOvertakenByStopIsNeverPublished)
{
    DiskService service(tick, machine.readers(), ejector, machine.clock());
    machine.gated = true;
    service.start(3600);
    service.refresh(); // skipped: one sample at a time
    service.stop();
    EXPECT_FALSE(service.isRunning());
    QSignalSpy published(&service, &DiskService::disksChanged);
    machine.gated = false;
    machine.gate.release();
    // The next sample is received after the overtaken one, which it queued behind.
    startAt(service, 1010);
    EXPECT_EQ(published.size(), 1);
}

TEST_F(DiskServiceTest, ARefusedEjectSaysWhyUntilAnEjectSucceeds)
{
    DiskService service(tick, machine.readers(), ejector, machine.clock());
    ejector.refuse("sdb1", "Error unmounting /dev/sdb1: target is busy.");
    Disk backup = volume("sdb1");
    backup.name = "Backup";
    const int before = machine.samples;
    service.eject(backup);
    EXPECT_EQ(service.lastError(), "Could not eject Backup. Error unmounting /dev/sdb1: target is busy.");
    QCoreApplication::processEvents();
    EXPECT_EQ(machine.samples, before);

    service.eject(volume("sda1"));
    EXPECT_EQ(service.lastError(), std::nullopt);
    EXPECT_EQ(ejector.ejected(), (QStringList{"sdb1", "sda1"}));
    ASSERT_TRUE(eventually([&] { return machine.samples > before; }));
}
