#include "Core/Readings/Sensors/SensorCatalogue.h"

#include <gtest/gtest.h>

#include <limits>

using Core::FanReading;
using Core::SensorCatalogue;
using Core::SensorCategory;
using Core::SensorReading;
using Core::SensorUnit;
using Core::SensorUnits;

TEST(SensorCatalogueTest, KeysWorthReadingAreSortedWithoutRepeats)
{
    EXPECT_EQ(SensorCatalogue::keysToRead({"Tp09", "TB0T", "Tp01", "Tp01", "PSTR", "FNum"}),
              (QStringList{"PSTR", "TB0T", "Tp01", "Tp09"}));
    EXPECT_TRUE(SensorCatalogue::keysToRead({"FNum", "TB0V", "F0Ac", "tp01"}).isEmpty());
}

TEST(SensorCatalogueTest, EachFamilyTakesTheLargestPlausibleValue)
{
    const QList<SensorReading> readings = SensorCatalogue::readings({
        {"VP0R", 12.6}, {"Vb0f", 12.4}, {"PDTR", 0}, {"PSTR", 0}, {"TB0T", 31.0}, {"TB1T", 33.5}, {"TB0V", 99},
        {"Tp01", 0}, {"Tp02", 150}, {"Tg0a", std::numeric_limits<double>::quiet_NaN()}, {"Ts0P", 40},
    });
    EXPECT_EQ(readings, (QList<SensorReading>{
                            {"temperature.battery", "Battery", 33.5, SensorUnit::celsius, SensorCategory::temperature, 2},
                            {"temperature.enclosure", "Enclosure", 40, SensorUnit::celsius, SensorCategory::temperature, 1},
                            {"power.system", "System total", 0, SensorUnit::watts, SensorCategory::power, 1},
                            {"voltage.battery", "Battery", 12.6, SensorUnit::volts, SensorCategory::voltage, 2},
                        }));
    EXPECT_TRUE(SensorCatalogue::readings({}).isEmpty());
}

TEST(SensorCatalogueTest, FansAreNamedByTheirCountAndCappedAtEight)
{
    EXPECT_TRUE(SensorCatalogue::fans(0, {}).isEmpty());
    EXPECT_TRUE(SensorCatalogue::fans(-3, {}).isEmpty());
    EXPECT_EQ(SensorCatalogue::fans(1, {{"F0Ac", 30000}, {"F0Mn", -1}, {"F0Mx", 30000.5}}),
              (QList<FanReading>{{0, "Fan", 30000, std::nullopt, std::nullopt}}));
    const QList<FanReading> two = SensorCatalogue::fans(2, {{"F1Ac", 1200}});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], (FanReading{0, "Fan 1", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(two[1].name, QStringLiteral("Fan 2"));
    EXPECT_EQ(two[1].currentRPM, 1200);
    const QList<FanReading> ten = SensorCatalogue::fans(10, {});
    ASSERT_EQ(ten.size(), 8);
    EXPECT_EQ(ten.last().name, QStringLiteral("Fan 8"));
}

TEST(SensorCatalogueTest, UnitsFormatTheirValues)
{
    const struct {
        SensorUnit unit;
        double value;
        const char* text;
    } cases[] = {
        {SensorUnit::celsius, 52.4, "52\u00B0C"}, {SensorUnit::watts, 3.46, "3.5 W"}, {SensorUnit::volts, 12.3456, "12.35 V"},
        {SensorUnit::rpm, 1234.5, "1235 RPM"}, {SensorUnit::rpm, 0, "0 RPM"},
        // Exact ties go to even, as C writes them.
        {SensorUnit::watts, 7.25, "7.2 W"}, {SensorUnit::watts, 0.25, "0.2 W"}, {SensorUnit::celsius, 52.5, "52\u00B0C"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(SensorUnits::format(row.unit, row.value), QString::fromUtf8(row.text)) << row.text;
}
