#include "Features/SystemMonitor/Section/SensorsCardModel.h"

#include "Core/Readings/Sensors/FanReading.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Core::FanReading;
using Features::SystemMonitor::MonitorTint;
using Core::SensorCategory;
using Core::SensorReading;
using Features::SystemMonitor::SensorsCardModel;
using Core::SensorUnit;

namespace {

Core::SensorReading celsius(const QString& id, std::optional<double> value, int sourceCount = 1)
{
    return {id, QStringLiteral("CPU cores"), value, Core::SensorUnit::celsius, Core::SensorCategory::temperature, sourceCount};
}

} // namespace

TEST(SensorsCardModel, NoCardWithoutSensorsOrWithoutAnythingToShow)
{
    const QList<Core::SensorReading> temperatures{celsius(QStringLiteral("t"), 50)};
    EXPECT_FALSE(SensorsCardModel::of(true, {}, {}, {}, {}));
    EXPECT_FALSE(SensorsCardModel::of(false, temperatures, {}, {}, {}));
    const auto onlyFans = SensorsCardModel::of(true, {}, {}, {}, {Core::FanReading{0, QStringLiteral("Fan"), 1200, {}, {}}});
    ASSERT_TRUE(onlyFans);
    EXPECT_TRUE(onlyFans->tileRows.isEmpty());
    EXPECT_EQ(onlyFans->fans.size(), 1);
}

TEST(SensorsCardModel, TemperaturesAreCutIntoRowsOfThree)
{
    for (const auto& [count, rows] : {std::pair{3, QList<qsizetype>{3}}, std::pair{4, QList<qsizetype>{3, 1}},
                                      std::pair{8, QList<qsizetype>{3, 3, 2}}}) {
        QList<Core::SensorReading> temperatures;
        for (int at = 0; at < count; ++at)
            temperatures.append(celsius(QString::number(at), 40 + at));
        const auto model = SensorsCardModel::of(true, temperatures, {}, {}, {});
        ASSERT_TRUE(model);
        QList<qsizetype> sizes;
        for (const auto& row : model->tileRows)
            sizes.append(row.size());
        EXPECT_EQ(sizes, rows) << count;
    }
}

TEST(SensorsCardModel, TileColoursAndHelpTextsFollowTheReading)
{
    const struct {
        Core::SensorReading reading;
        const char* value;
        MonitorTint tint;
        const char* help;
    } cases[] = {
        {celsius("a", 84.9), "85°C", MonitorTint::primary, "CPU cores"},
        {celsius("a", 85.0, 2), "85°C", MonitorTint::orange, "CPU cores, hottest of 2"},
        {celsius("a", 94.9, 8), "95°C", MonitorTint::orange, "CPU cores, hottest of 8"},
        {celsius("a", 95.0), "95°C", MonitorTint::red, "CPU cores"},
        {celsius("a", std::nullopt, 3), "\u2014", MonitorTint::secondary, "CPU cores, not reporting"},
        {{"p", "System", 120, Core::SensorUnit::watts, Core::SensorCategory::power, 1}, "120.0 W", MonitorTint::primary, "System"},
    };
    for (const auto& c : cases) {
        const auto tile = SensorsCardModel::tile(c.reading);
        EXPECT_EQ(tile.value, QString::fromUtf8(c.value));
        EXPECT_EQ(tile.tint, c.tint) << c.value;
        EXPECT_EQ(tile.help, QString::fromUtf8(c.help));
    }
}

TEST(SensorsCardModel, FanRowsShowSpeedRangeAndLimitsWhenKnown)
{
    const struct {
        Core::FanReading fan;
        const char* speed;
        std::optional<double> range;
        std::optional<std::pair<QString, QString>> limits;
    } cases[] = {
        {{0, "Left", 1234.5, 1000, 5000}, "1235 RPM", 0.058625, std::pair{QString("1000 RPM"), QString("5000 RPM")}},
        {{1, "Same", 2000, 2000, 2000}, "2000 RPM", std::nullopt, std::pair{QString("2000 RPM"), QString("2000 RPM")}},
        {{2, "Slow", 500, 1000, 5000}, "500 RPM", 0.0, std::pair{QString("1000 RPM"), QString("5000 RPM")}},
        {{3, "Fast", 6000, 1000, 5000}, "6000 RPM", 1.0, std::pair{QString("1000 RPM"), QString("5000 RPM")}},
        {{4, "Idle", std::nullopt, 1000, 5000}, "\u2014", std::nullopt, std::pair{QString("1000 RPM"), QString("5000 RPM")}},
        {{5, "Bare", 1800, std::nullopt, 5000}, "1800 RPM", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto fan = SensorsCardModel::fan(c.fan);
        EXPECT_EQ(fan.speed, QString::fromUtf8(c.speed)) << c.fan.name.toStdString();
        ASSERT_EQ(fan.range.has_value(), c.range.has_value()) << c.fan.name.toStdString();
        if (c.range) {
            EXPECT_NEAR(*fan.range, *c.range, 1e-9);
        }
        EXPECT_EQ(fan.limits, c.limits) << c.fan.name.toStdString();
    }
}
