#include "Features/Bluetooth/BluetoothBatteryService.h"

#include "Core/Beat/SharedTick.h"
#include "Features/Bluetooth/BluetoothLevelMemory.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Features::Bluetooth::BluetoothBatteryService;
using Features::Bluetooth::BluetoothLevelMemory;

QVariantMap connectedAccessory(const QString& address, const QString& name, int percent)
{
    return {{QStringLiteral("DeviceAddress"), address}, {QStringLiteral("Product"), name}, {QStringLiteral("BatteryPercent"), percent}};
}

class BluetoothBatteryServiceTest : public testing::Test {
protected:
    QString memoryPath() const { return folder.filePath(QStringLiteral("bluetooth-levels.json")); }

    // Each read writes the remembered levels through a synced file; in memory
    // that takes no time even while other tests load the disk, so a read
    // always ends before its follow-up is due.
    static QString fasterFolder()
    {
        const QString memory = QStringLiteral("/dev/shm");
        return QFileInfo(memory).isWritable() ? memory + QStringLiteral("/tessary-bluetooth-XXXXXX") : QString();
    }

    QTemporaryDir folder = fasterFolder().isEmpty() ? QTemporaryDir() : QTemporaryDir(fasterFolder());
    Platform::Fake::FakeBluetoothAccessories accessories;
    Core::SharedTick tick;
};

TEST_F(BluetoothBatteryServiceTest, ReadsAtStartWithoutWaitingForATick)
{
    accessories.setConnected({connectedAccessory(QStringLiteral("aa:bb:cc:dd:ee:01"), QStringLiteral("Mouse"), 55)});
    BluetoothBatteryService service(tick, accessories, memoryPath(), 1);
    service.start(60);
    EXPECT_TRUE(service.isRunning());
    EXPECT_TRUE(accessories.isWatching());
    ASSERT_TRUE(eventually([&] { return service.devices().size() == 1; }));
    EXPECT_EQ(service.reporting().size(), 1);
    EXPECT_EQ(accessories.readCount(), 1);
}

TEST_F(BluetoothBatteryServiceTest, AnAccessoryThatDisconnectsIsRememberedButNotReporting)
{
    accessories.setConnected({connectedAccessory(QStringLiteral("aa:bb:cc:dd:ee:01"), QStringLiteral("Mouse"), 55)});
    BluetoothBatteryService service(tick, accessories, memoryPath(), 1);
    service.start(60);
    ASSERT_TRUE(eventually([&] { return service.reporting().size() == 1; }));

    accessories.setConnected({});
    accessories.announceChange();
    ASSERT_TRUE(eventually([&] { return service.reporting().isEmpty() && accessories.readCount() >= 2; }));
    ASSERT_EQ(service.devices().size(), 1);
    EXPECT_FALSE(service.devices().first().isConnected);
    EXPECT_EQ(service.devices().first().percent, 55);
    EXPECT_EQ(QFile::permissions(memoryPath()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(BluetoothBatteryServiceTest, AnArrivalReadsAtOnceAndAgainLater)
{
    // Long enough for the read at once, which writes the remembered levels
    // to disk, to finish even on a busy machine: a later read finding one
    // under way is dropped.
    BluetoothBatteryService service(tick, accessories, memoryPath(), 3000);
    QSignalSpy published(&service, &BluetoothBatteryService::devicesChanged);
    service.start(60);
    // The first read has ended (every read publishes), so the arrival's read
    // is not dropped as one under way.
    ASSERT_TRUE(eventually([&] { return published.count() >= 1; }));
    EXPECT_EQ(accessories.readCount(), 1);
    EXPECT_TRUE(service.devices().isEmpty());

    accessories.setConnected({connectedAccessory(QStringLiteral("aa:bb:cc:dd:ee:02"), QStringLiteral("Keyboard"), 90)});
    accessories.announceChange();
    EXPECT_TRUE(eventually([&] { return accessories.readCount() >= 2; }));
    EXPECT_TRUE(eventually([&] { return accessories.readCount() >= 3; }, 10000));
    EXPECT_EQ(service.reporting().size(), 1);
}

TEST_F(BluetoothBatteryServiceTest, StopDropsTheReadUnderWayAndChangesStartNothing)
{
    accessories.setConnected({connectedAccessory(QStringLiteral("aa:bb:cc:dd:ee:01"), QStringLiteral("Mouse"), 55)});
    BluetoothBatteryService service(tick, accessories, memoryPath(), 1);
    service.start(60);
    service.stop();
    EXPECT_FALSE(accessories.isWatching());
    QCoreApplication::processEvents();
    EXPECT_FALSE(eventually([&] { return !service.devices().isEmpty(); }, 50));

    const int reads = accessories.readCount();
    service.refresh();
    emit accessories.changed(); // a late notification
    EXPECT_FALSE(eventually([&] { return accessories.readCount() > reads; }, 50));
}

TEST(BluetoothLevelMemory, KeepsOnlyCheckedLevelsAndNames)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("levels.json"));
    BluetoothLevelMemory::remember(path, {connectedAccessory(QStringLiteral("aa:bb"), QStringLiteral("Mouse"), 55),
                                          {{QStringLiteral("Product"), QStringLiteral("No address")}, {QStringLiteral("BatteryPercent"), 5}}});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArrayLiteral(R"({"AA-BB":{"BatteryPercent":55,"Product":"Mouse"}})"));
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"X":{"BatteryPercent":55.5,"Product":"A","Other":1},"Y":{"BatteryPercentCase":40},"Z":3})");
    }
    const auto remembered = BluetoothLevelMemory::load(path);
    EXPECT_EQ(remembered.value(QStringLiteral("X")), (QVariantMap{{QStringLiteral("Product"), QStringLiteral("A")}}));
    EXPECT_EQ(remembered.value(QStringLiteral("Y")), (QVariantMap{{QStringLiteral("BatteryPercentCase"), 40}}));
    EXPECT_FALSE(remembered.contains(QStringLiteral("Z")));
}

} // namespace
