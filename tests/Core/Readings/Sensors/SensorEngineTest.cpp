#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Energy/EnergyReader.h"
#include "Core/Readings/Sensors/SensorEngine.h"
#include "Core/Readings/Sensors/SensorService.h"

#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QFile>

#include <gtest/gtest.h>

using Core::EnergyReader;
using Core::SensorEngine;
using Core::SensorReading;
using Core::SensorService;
using Platform::Linux::HwmonSensorChip;
using namespace std::chrono_literals;

namespace {

// A machine's hwmon tree whose values the test changes between polls.
struct SensorEngineFixture : testing::Test {
    SensorEngineFixture()
    {
        hwmon.write(QStringLiteral("hwmon0/name"), "amdgpu\n");
        hwmon.write(QStringLiteral("hwmon0/temp1_input"), "50000\n");
        hwmon.write(QStringLiteral("hwmon1/name"), "power_meter\n");
        hwmon.write(QStringLiteral("hwmon1/power1_average"), "10000000\n");
    }

    std::unique_ptr<SensorEngine> engine(SensorEngine::EnergyReaderMaker energy = {})
    {
        return std::make_unique<SensorEngine>(
            [this] {
                ++opened;
                controller = std::make_unique<HwmonSensorChip>(hwmon.path());
                return Core::SensorChipConnection::open(*controller);
            },
            std::move(energy));
    }

    std::optional<double> valueOf(const QList<SensorReading>& readings, const char* id)
    {
        for (const SensorReading& reading : readings) {
            if (reading.id == QLatin1String(id))
                return reading.value;
        }
        ADD_FAILURE() << id << " is not listed";
        return std::nullopt;
    }

    FileTree hwmon;
    std::unique_ptr<HwmonSensorChip> controller;
    int opened = 0;
};

} // namespace

TEST_F(SensorEngineFixture, AMissingReadingIsCarriedThreePollsThenListedWithoutAValue)
{
    auto sensors = engine();
    QList<std::optional<double>> shown;
    for (int poll = 1; poll <= 9; ++poll) {
        if (poll == 2)
            hwmon.write(QStringLiteral("hwmon0/temp1_input"), "52000\n");
        if (poll == 3)
            QFile::remove(hwmon.filePath(QStringLiteral("hwmon0/temp1_input")));
        if (poll == 9)
            hwmon.write(QStringLiteral("hwmon0/temp1_input"), "47000\n");
        const auto snapshot = sensors->snapshot();
        ASSERT_TRUE(snapshot);
        shown.append(valueOf(snapshot->temperatures, "temperature.gpu"));
    }
    EXPECT_EQ(shown, (QList<std::optional<double>>{50, 52, 52, 52, 52, std::nullopt, std::nullopt, std::nullopt, 47}));
    EXPECT_EQ(opened, 1);
}

TEST_F(SensorEngineFixture, PowerIsTheMedianOfTheLastThreeAndChipPowerFollowsTheControllersFigures)
{
    Platform::Fake::FakePerformanceReports reports;
    reports.setReading({{QStringLiteral("Energy Model"), std::nullopt, QStringLiteral("CPU Energy"), QStringLiteral("uJ")}, {{0, 0}}, {}});
    const auto channels = Core::PerformanceChannels::create(reports);
    std::chrono::steady_clock::time_point now{};
    auto sensors = engine([&] { return EnergyReader::create(channels.get(), [&] { return now; }); });

    QList<std::optional<double>> system;
    const QList<const char*> figures{"10000000\n", "40000000\n", "20000000\n", "30000000\n"};
    QList<QList<SensorReading>> power;
    for (qsizetype poll = 0; poll < figures.size(); ++poll) {
        hwmon.write(QStringLiteral("hwmon1/power1_average"), figures[poll]);
        reports.setReading({{QStringLiteral("Energy Model"), std::nullopt, QStringLiteral("CPU Energy"), QStringLiteral("uJ")},
                            {{qint64(poll) * 5'000'000, 0}}, {}});
        const auto snapshot = sensors->snapshot();
        ASSERT_TRUE(snapshot);
        system.append(valueOf(snapshot->power, "power.system"));
        power.append(snapshot->power);
        now += 1s;
    }
    EXPECT_EQ(system, (QList<std::optional<double>>{10, 40, 20, 30}));
    // The energy reader's first read only primes it.
    ASSERT_EQ(power[0].size(), 1);
    ASSERT_EQ(power[1].size(), 2);
    EXPECT_EQ(power[1][1], (SensorReading{"power.cpu", "CPU", 5.0, Core::SensorUnit::watts,
                                          Core::SensorCategory::power, 1}));
}

TEST_F(SensorEngineFixture, FansComeFromTheFanCountAndAMissingControllerIsTriedOnce)
{
    hwmon.write(QStringLiteral("hwmon2/name"), "nct6775\n");
    hwmon.write(QStringLiteral("hwmon2/fan1_input"), "1180\n");
    hwmon.write(QStringLiteral("hwmon2/fan1_min"), "300\n");
    hwmon.write(QStringLiteral("hwmon2/fan2_input"), "640\n");
    auto sensors = engine();
    const auto snapshot = sensors->snapshot();
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->fans.size(), 2);
    EXPECT_EQ(snapshot->fans[0], (Core::FanReading{0, "Fan 1", 1180, 300, std::nullopt}));
    EXPECT_EQ(snapshot->fans[1].currentRPM, 640);

    int attempts = 0;
    SensorEngine absent([&] {
        ++attempts;
        return std::unique_ptr<Core::SensorChipConnection>();
    }, {});
    EXPECT_FALSE(absent.snapshot());
    EXPECT_FALSE(absent.snapshot());
    EXPECT_EQ(attempts, 1);
}

TEST_F(SensorEngineFixture, RecordedMachinesGiveTheCatalogueIds)
{
    HwmonSensorChip desktop(fixturePath(QStringLiteral("machines/desktop/sys/class/hwmon")));
    SensorEngine sensors([&] { return Core::SensorChipConnection::open(desktop); }, {});
    const auto snapshot = sensors.snapshot();
    ASSERT_TRUE(snapshot);
    QStringList ids;
    for (const SensorReading& reading : snapshot->temperatures)
        ids.append(reading.id);
    EXPECT_EQ(ids, (QStringList{"temperature.cpu.performance", "temperature.gpu", "temperature.drive"}));
    EXPECT_EQ(valueOf(snapshot->temperatures, "temperature.cpu.performance"), 51.5);
    EXPECT_EQ(snapshot->fans.size(), 2);

    HwmonSensorChip bare(fixturePath(QStringLiteral("machines/bare/sys/class/hwmon")));
    SensorEngine none([&] { return Core::SensorChipConnection::open(bare); }, {});
    EXPECT_FALSE(none.snapshot());
}

TEST_F(SensorEngineFixture, TheServicePublishesPollsOfItsOwnGenerationOnly)
{
    Core::SharedTick tick;
    SensorService service(tick, engine());
    int changes = 0;
    QObject::connect(&service, &SensorService::changed, [&] { ++changes; });

    // The first result comes without waiting for the timer.
    service.start(30);
    EXPECT_TRUE(service.isRunning());
    ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
    EXPECT_EQ(valueOf(service.temperatures(), "temperature.gpu"), 50);
    EXPECT_EQ(valueOf(service.power(), "power.system"), 10);

    // A stop while a poll is under way drops its result; a refresh while one
    // is under way starts nothing.
    changes = 0;
    service.refresh();
    service.stop();
    EXPECT_FALSE(service.isRunning());
    EXPECT_FALSE(service.isAvailable());
    EXPECT_TRUE(service.temperatures().isEmpty());
    service.refresh();
    service.refresh();
    ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
    service.refresh(); // a marker poll behind anything still queued
    ASSERT_TRUE(eventually([&] { return changes == 3; }));
    EXPECT_EQ(changes, 3); // the stop, the refresh, the marker
}
