#include "Features/SystemMonitor/Section/SystemGlanceModel.h"

#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::MonitorSnapshot;
using Features::SystemMonitor::MonitorTint;
using Core::SensorReading;
using Features::SystemMonitor::SystemGlanceModel;

namespace {

Core::SensorReading temperature(const char* id, std::optional<double> value, const char* name = "Sensor")
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), value};
}

QStringList titles(const SystemGlanceModel& model)
{
    QStringList result;
    for (const auto& bar : model.bars)
        result.append(bar.title);
    for (const auto& row : model.status)
        result.append(row.title);
    return result;
}

} // namespace

TEST(SystemGlanceModel, BarsAndStatusRowsFollowWhatHasBeenRead)
{
    MonitorSnapshot readings;
    auto model = SystemGlanceModel::of(readings, {});
    EXPECT_EQ(titles(model), QStringList{"CPU"});
    EXPECT_EQ(model.bars[0], (SystemGlanceModel::Bar{"CPU", 0, "\u2014"}));

    readings.memory = Platform::MemoryUsage{};
    readings.memory->pressure = Platform::MemoryUsage::Pressure::critical;
    model = SystemGlanceModel::of(readings, {});
    EXPECT_EQ(titles(model), (QStringList{"CPU", "Memory pressure"}));
    EXPECT_EQ(model.status[0], (SystemGlanceModel::StatusRow{"Memory pressure", "Critical", MonitorTint::red}));

    const quint64 gigabyte = 1024ull * 1024 * 1024;
    readings.memory->used = quint64(9.3 * double(gigabyte));
    readings.memory->total = 16 * gigabyte;
    readings.gpuUsage = 0.423;
    readings.uptime = (3 * 24 + 4) * 3600 + 59;
    readings.cpuUsage = 1.2;
    model = SystemGlanceModel::of(readings, {});
    EXPECT_EQ(titles(model), (QStringList{"CPU", "Memory", "GPU", "Memory pressure", "Uptime"}));
    EXPECT_EQ(model.bars[0], (SystemGlanceModel::Bar{"CPU", 1, "120%"}));
    EXPECT_EQ(model.bars[1].value, QStringLiteral("9.3 GiB of 16 GiB"));
    EXPECT_EQ(model.bars[2].value, QStringLiteral("42%"));
    EXPECT_EQ(model.status[1], (SystemGlanceModel::StatusRow{"Uptime", "3d 4h", MonitorTint::secondary}));

    readings.memory.reset();
    readings.uptime.reset();
    readings.cpuUsage = -0.2;
    model = SystemGlanceModel::of(readings, {});
    EXPECT_TRUE(model.status.isEmpty());
    EXPECT_EQ(model.bars[0].fill, 0);
}

TEST(SystemGlanceModel, TemperatureTilesTakeTheHottestOfTheirFamiliesInAFixedOrder)
{
    const struct {
        QList<Core::SensorReading> readings;
        QList<SystemGlanceModel::Tile> tiles;
    } cases[] = {
        {{}, {}},
        {{temperature("temperature.drive", 41.4)}, {{"SSD", "41°C"}}},
        {{temperature("temperature.cpu.efficiency", 48), temperature("temperature.cpu.efficiency", 53.6)},
         {{"CPU", "54°C"}}},
        {{temperature("temperature.drive", 40), temperature("temperature.gpu", 60),
          temperature("temperature.cpu.performance", std::nullopt), temperature("temperature.cpu.efficiency", 50),
          temperature("temperature.battery", 99)},
         {{"CPU", "50°C"}, {"GPU", "60°C"}, {"SSD", "40°C"}}},
        {{temperature("temperature.cpu.performance", std::nullopt)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemGlanceModel::temperatureTiles(c.readings), c.tiles) << c.readings.size();

    const QList<Core::SensorReading> tied{temperature("temperature.cpu.efficiency", 70, "First"),
                                    temperature("temperature.cpu.performance", 70, "Second")};
    const auto hottest = SystemGlanceModel::hottest(
        tied, {QStringLiteral("temperature.cpu.performance"), QStringLiteral("temperature.cpu.efficiency")});
    ASSERT_TRUE(hottest);
    EXPECT_EQ(hottest->name, QStringLiteral("First"));
}
