#include "Features/Battery/BatteryService.h"

#include "Core/Beat/SharedTick.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Features::Battery::BatteryService;

class BatteryServiceTest : public testing::Test {
protected:
    BatteryServiceTest()
    {
        setBattery(64, "Discharging");
    }

    void setBattery(int capacity, const char* status)
    {
        supplies.setSupplies({Platform::PowerSupply::fromUevent(
            QStringLiteral("BAT0"), QByteArray("POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CAPACITY=") + QByteArray::number(capacity)
                                        + "\nPOWER_SUPPLY_STATUS=" + status + "\n")});
    }

    QString historyPath() const { return folder.filePath(QStringLiteral("power-history.json")); }

    QByteArray historyFile() const
    {
        QFile file(historyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    std::unique_ptr<BatteryService> makeService()
    {
        return std::make_unique<BatteryService>(tick, supplies, historyPath(), [this] { return now; });
    }

    QTemporaryDir folder;
    Platform::Fake::FakePowerSupplies supplies;
    Core::SharedTick tick;
    QDateTime now{QDate(2026, 3, 1), QTime(8, 0), Qt::UTC};
};

TEST_F(BatteryServiceTest, StartReadsAndRecordsAtOnceAndStopClearsOnlyTheReading)
{
    auto service = makeService();
    service->start(10);
    ASSERT_TRUE(service->isRunning());
    ASSERT_TRUE(service->info());
    EXPECT_EQ(service->info()->percentage, 64);
    EXPECT_EQ(service->history().samples.size(), 1);
    EXPECT_TRUE(historyFile().contains("\"percentage\":64"));

    // Ten seconds later: a new reading, but no new sample and no write.
    QFile::remove(historyPath());
    now = now.addSecs(10);
    setBattery(63, "Discharging");
    service->takeReading();
    EXPECT_EQ(service->info()->percentage, 63);
    EXPECT_EQ(service->history().samples.size(), 1);
    EXPECT_EQ(historyFile(), "<none>");

    service->stop();
    EXPECT_FALSE(service->isRunning());
    EXPECT_EQ(service->info(), std::nullopt);
    EXPECT_EQ(service->history().samples.size(), 1);
}

TEST_F(BatteryServiceTest, RestartingKeepsOneTimer)
{
    auto service = makeService();
    service->start(10);
    service->start(5);
    EXPECT_TRUE(service->isRunning());
    EXPECT_EQ(supplies.readCount(), 2);
}

TEST_F(BatteryServiceTest, WithoutABatteryEveryReadingIsNoneAndNothingIsRecorded)
{
    supplies.setSupplies({});
    auto service = makeService();
    QSignalSpy published(service.get(), &BatteryService::infoChanged);
    service->start(10);
    service->takeReading();
    EXPECT_EQ(service->info(), std::nullopt);
    EXPECT_EQ(published.size(), 3); // stop, start's reading, the firing
    EXPECT_TRUE(service->history().samples.isEmpty());
    EXPECT_EQ(historyFile(), "<none>");
}

TEST_F(BatteryServiceTest, TheHistoryIsLoadedAndADamagedFileIsSetAsideAndStartsEmpty)
{
    {
        QFile file(historyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"([{"at":1,"percentage":1,"isCharging":false},{"at":2,"percentage":2,"isCharging":true}])");
    }
    EXPECT_EQ(makeService()->history().samples.size(), 2);

    {
        QFile file(historyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"samples":[]})");
    }
    auto service = makeService();
    EXPECT_TRUE(service->history().samples.isEmpty());
    // Kept as it was, beside, so no save replaces it.
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("power-history.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"samples":[]})");
    EXPECT_EQ(historyFile(), "<none>");
    service->start(10);
    EXPECT_TRUE(historyFile().startsWith("[{"));
}

TEST_F(BatteryServiceTest, ForgettingLeavesAnEmptyPrivateFile)
{
    auto service = makeService();
    service->start(10);
    QSignalSpy changed(service.get(), &BatteryService::historyChanged);
    service->forgetHistory();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(service->history().samples.isEmpty());
    EXPECT_EQ(historyFile(), "[]");
    const QFile::Permissions othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(historyPath()) & othersMay, QFile::Permissions());
}

} // namespace
