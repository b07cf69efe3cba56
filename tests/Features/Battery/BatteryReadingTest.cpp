#include "Features/Battery/BatteryReading.h"

#include "Platform/Devices/PowerSupply.h"

#include <gtest/gtest.h>

namespace {

using Features::Battery::BatteryInfo;
using Features::Battery::BatteryReading;
using Features::Battery::PowerAdapterInfo;
using Platform::PowerSupply;

PowerSupply batteryTestSupply(const QString& name, const QByteArray& uevent)
{
    return PowerSupply::fromUevent(name, uevent);
}

const PowerSupply batteryTestMainsOnline = PowerSupply::fromUevent(QStringLiteral("AC"), "POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=1\n");
const PowerSupply batteryTestMainsOffline = PowerSupply::fromUevent(QStringLiteral("AC"), "POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=0\n");

TEST(BatteryReading, ALaptopDischargingGivesEveryFigure)
{
    const PowerSupply battery = batteryTestSupply(QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\n"
                                                               "POWER_SUPPLY_STATUS=Discharging\n"
                                                               "POWER_SUPPLY_CAPACITY=64\n"
                                                               "POWER_SUPPLY_CYCLE_COUNT=312\n"
                                                               "POWER_SUPPLY_CHARGE_FULL=4382000\n"
                                                               "POWER_SUPPLY_CHARGE_FULL_DESIGN=4563000\n"
                                                               "POWER_SUPPLY_CHARGE_NOW=2804000\n"
                                                               "POWER_SUPPLY_CURRENT_NOW=1000000\n"
                                                               "POWER_SUPPLY_VOLTAGE_NOW=12000000\n"
                                                               "POWER_SUPPLY_TEMP=315\n");
    const auto info = BatteryReading::fromSupplies({batteryTestMainsOffline, battery});

    ASSERT_TRUE(info);
    EXPECT_EQ(info->percentage, 64);
    EXPECT_EQ(info->powerSource, BatteryInfo::PowerSource::battery);
    EXPECT_FALSE(info->isCharging);
    EXPECT_EQ(info->cycleCount, 312);
    EXPECT_EQ(info->healthPercentage, 96);
    EXPECT_EQ(info->capacityLabel(), QStringLiteral("4382 of 4563 mAh"));
    EXPECT_EQ(info->temperatureCelsius, 31.5);
    EXPECT_EQ(info->amps, -1.0);
    EXPECT_EQ(info->watts, 12.0);
    EXPECT_EQ(info->isDischarging, std::nullopt);
    EXPECT_EQ(info->powerLabel(), QStringLiteral("12.0 W out")); // the direction from the negative current
    // 2.804 Ah at 1 A: 168 minutes.
    EXPECT_EQ(info->timeRemaining, 168 * 60.0);
    EXPECT_EQ(info->timeLabel(), QStringLiteral("2:48 left"));
    EXPECT_EQ(info->adapter, std::nullopt);
}

TEST(BatteryReading, TheBatteryReportingItsPowerGivesTheDirection)
{
    const auto info = BatteryReading::fromSupplies({batteryTestSupply(
        QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_CAPACITY=50\n"
                                "POWER_SUPPLY_POWER_NOW=8500000\nPOWER_SUPPLY_ENERGY_NOW=17000000\n"
                                "POWER_SUPPLY_TIME_TO_EMPTY_NOW=3900\n")});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->watts, 8.5);
    EXPECT_EQ(info->isDischarging, true);
    EXPECT_EQ(info->powerLabel(), QStringLiteral("8.5 W out"));
    EXPECT_EQ(info->timeRemaining, 3900.0); // the kernel's estimate wins
    EXPECT_EQ(info->timeLabel(), QStringLiteral("1:05 left"));
}

TEST(BatteryReading, WhatIsMissingOrOddStaysAbsent)
{
    struct Case {
        const char* what;
        QByteArray uevent;
        std::function<void(const std::optional<BatteryInfo>&)> check;
    };
    const QList<Case> cases{
        {"no capacity at all: 0 %", "POWER_SUPPLY_TYPE=Battery\n",
         [](const auto& info) { EXPECT_EQ(info->percentage, 0); }},
        {"energy without a full energy: 0 %", "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_ENERGY_NOW=1000\nPOWER_SUPPLY_ENERGY_FULL=0\n",
         [](const auto& info) { EXPECT_EQ(info->percentage, 0); }},
        {"energy ratio truncated", "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_ENERGY_NOW=2999\nPOWER_SUPPLY_ENERGY_FULL=3000\n",
         [](const auto& info) { EXPECT_EQ(info->percentage, 99); }},
        {"charging without an estimate", "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Charging\n",
         [](const auto& info) {
             EXPECT_TRUE(info->isCharging);
             EXPECT_EQ(info->timeRemaining, std::nullopt);
             EXPECT_EQ(info->timeLabel(), std::nullopt);
         }},
        {"less than a minute left is no estimate",
         "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_TIME_TO_EMPTY_NOW=59\n",
         [](const auto& info) { EXPECT_EQ(info->timeRemaining, std::nullopt); }},
        {"health above 100 stays", "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CHARGE_FULL=5000000\nPOWER_SUPPLY_CHARGE_FULL_DESIGN=4000000\n",
         [](const auto& info) { EXPECT_EQ(info->healthPercentage, 125); }},
        {"a design capacity of 0 gives no capacities",
         "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CHARGE_FULL=5000000\nPOWER_SUPPLY_CHARGE_FULL_DESIGN=0\n",
         [](const auto& info) {
             EXPECT_EQ(info->healthPercentage, std::nullopt);
             EXPECT_EQ(info->chargeCapacityMilliampHours, std::nullopt);
             EXPECT_EQ(info->capacityLabel(), std::nullopt);
         }},
        {"energy capacities at the design voltage",
         "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_ENERGY_FULL=50000000\nPOWER_SUPPLY_ENERGY_FULL_DESIGN=57000000\n"
         "POWER_SUPPLY_VOLTAGE_MIN_DESIGN=11400000\n",
         [](const auto& info) { EXPECT_EQ(info->capacityLabel(), QStringLiteral("4385 of 5000 mAh")); }},
        {"a design voltage in volts gives no capacities",
         "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_ENERGY_FULL=50000000\nPOWER_SUPPLY_ENERGY_FULL_DESIGN=20000\n"
         "POWER_SUPPLY_VOLTAGE_MIN_DESIGN=11\n",
         [](const auto& info) {
             EXPECT_EQ(info->healthPercentage, std::nullopt);
             EXPECT_EQ(info->capacityLabel(), std::nullopt);
         }},
        {"numbers out of range or not numbers", "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_VOLTAGE_NOW=-5\n"
                                                "POWER_SUPPLY_CURRENT_NOW=99999999999999999999\nPOWER_SUPPLY_TEMP=hot\n"
                                                "POWER_SUPPLY_CYCLE_COUNT=-1\n",
         [](const auto& info) {
             EXPECT_EQ(info->volts, std::nullopt);
             EXPECT_EQ(info->amps, std::nullopt);
             EXPECT_EQ(info->watts, std::nullopt);
             EXPECT_EQ(info->temperatureCelsius, std::nullopt);
             EXPECT_EQ(info->cycleCount, std::nullopt);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto info = BatteryReading::fromSupplies({batteryTestSupply(QStringLiteral("BAT0"), test.uevent)});
        ASSERT_TRUE(info);
        test.check(info);
    }
}

TEST(BatteryReading, OnlyTheSystemsOwnBatteryCounts)
{
    const PowerSupply mouse = batteryTestSupply(QStringLiteral("hidpp_battery_0"),
                                     "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_SCOPE=Device\nPOWER_SUPPLY_CAPACITY=40\n");
    const PowerSupply absent = batteryTestSupply(QStringLiteral("BAT1"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_PRESENT=0\n");
    EXPECT_EQ(BatteryReading::fromSupplies({}), std::nullopt);
    EXPECT_EQ(BatteryReading::fromSupplies({batteryTestMainsOnline, mouse, absent}), std::nullopt);
}

TEST(BatteryReading, OnTheAdapterItsRatingsAndTheHeldBackChargeAreRead)
{
    const PowerSupply battery = batteryTestSupply(QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Not charging\n"
                                                               "POWER_SUPPLY_CAPACITY=80\n"
                                                               "POWER_SUPPLY_CHARGE_CONTROL_END_THRESHOLD=80\n");
    const PowerSupply charger = batteryTestSupply(QStringLiteral("ucsi-source-psy-USBC000:001"),
                                       "POWER_SUPPLY_TYPE=USB\nPOWER_SUPPLY_ONLINE=1\nPOWER_SUPPLY_VOLTAGE_NOW=20000000\n"
                                       "POWER_SUPPLY_VOLTAGE_MAX=20000000\nPOWER_SUPPLY_CURRENT_MAX=4800000\n"
                                       "POWER_SUPPLY_MODEL_NAME=Charger\n");
    const auto info = BatteryReading::fromSupplies({battery, charger});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->powerSource, BatteryInfo::PowerSource::adapter);
    EXPECT_TRUE(info->isOptimizedChargingEngaged);
    ASSERT_TRUE(info->adapter);
    EXPECT_EQ(*info->adapter, (PowerAdapterInfo{QStringLiteral("Charger"), 96, 20.0, 4.8}));
    EXPECT_EQ(info->adapter->label(), QStringLiteral("96 W, 20.0 V"));

    const auto plain = BatteryReading::fromSupplies({battery, batteryTestMainsOnline});
    EXPECT_EQ(plain->adapter, std::nullopt); // a mains adapter that says nothing of itself
}

TEST(BatteryReading, AdapterWithOnlyACurrentHasNoLabel)
{
    const auto adapter = BatteryReading::adapter(
        batteryTestSupply(QStringLiteral("AC"), "POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=1\nPOWER_SUPPLY_CURRENT_NOW=3000000\n"));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->amps, 3.0);
    EXPECT_EQ(adapter->label(), std::nullopt);
    EXPECT_EQ((PowerAdapterInfo{std::nullopt, 96, std::nullopt, std::nullopt}).label(), QStringLiteral("96 W"));
    EXPECT_EQ((PowerAdapterInfo{std::nullopt, std::nullopt, 20.0, std::nullopt}).label(), QStringLiteral("20.0 V"));
}

TEST(BatteryInfo, LabelsFollowTheirThresholds)
{
    BatteryInfo info;
    info.watts = 0.05;
    EXPECT_EQ(info.powerLabel(), std::nullopt);
    info.watts = 0.06;
    info.isDischarging = false;
    info.amps = -1;
    EXPECT_EQ(info.powerLabel(), QStringLiteral("0.1 W in")); // the battery's own direction wins
    info.timeRemaining = 45 * 60 + 30;
    info.isCharging = true;
    EXPECT_EQ(info.timeLabel(), QStringLiteral("0:45 to full"));
    info.timeRemaining = 0;
    EXPECT_EQ(info.timeLabel(), std::nullopt);
}

} // namespace
