#include "Features/Battery/BatteryCardFigures.h"

#include "Features/Battery/BatteryInfo.h"

#include <gtest/gtest.h>

namespace {

using Features::Battery::BatteryCardFigures;
using Features::Battery::BatteryInfo;
using Features::Battery::PowerAdapterInfo;
using Colour = BatteryCardFigures::ChargeColour;

BatteryInfo cardInfo(int percentage, BatteryInfo::PowerSource source, bool charging = false)
{
    BatteryInfo info;
    info.percentage = percentage;
    info.powerSource = source;
    info.isCharging = charging;
    return info;
}

TEST(BatteryCardFigures, StateTextAndChargeColour)
{
    struct Case {
        BatteryInfo info;
        QString state;
        Colour colour;
    };
    const QList<Case> cases{
        {cardInfo(100, BatteryInfo::PowerSource::adapter), "Charged", Colour::green},
        {cardInfo(80, BatteryInfo::PowerSource::adapter), "Plugged in, not charging", Colour::green},
        {cardInfo(50, BatteryInfo::PowerSource::adapter, true), "Charging", Colour::green},
        {cardInfo(10, BatteryInfo::PowerSource::battery), "On battery", Colour::red},
        {cardInfo(11, BatteryInfo::PowerSource::battery), "On battery", Colour::orange},
        {cardInfo(20, BatteryInfo::PowerSource::battery), "On battery", Colour::orange},
        {cardInfo(21, BatteryInfo::PowerSource::battery), "On battery", Colour::accent},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BatteryCardFigures::stateText(test.info), test.state) << test.info.percentage;
        EXPECT_EQ(BatteryCardFigures::chargeColour(test.info), test.colour) << test.info.percentage;
    }
    EXPECT_EQ(BatteryCardFigures::chargeFraction(cardInfo(130, BatteryInfo::PowerSource::battery)), 1.0);
}

TEST(BatteryCardFigures, MissingFiguresShowADashAndTheElectricalRowNeedsVoltsOrAmps)
{
    BatteryInfo info = cardInfo(50, BatteryInfo::PowerSource::battery);
    EXPECT_EQ(BatteryCardFigures::cycles(info), QStringLiteral("—"));
    EXPECT_EQ(BatteryCardFigures::capacity(info), QStringLiteral("—"));
    EXPECT_EQ(BatteryCardFigures::temperature(info), QStringLiteral("—"));
    EXPECT_FALSE(BatteryCardFigures::showsElectrical(info));
    info.amps = -1.234;
    info.temperatureCelsius = 31.46;
    info.healthPercentage = 96;
    EXPECT_TRUE(BatteryCardFigures::showsElectrical(info));
    EXPECT_EQ(BatteryCardFigures::amps(info), QStringLiteral("1.23 A"));
    EXPECT_EQ(BatteryCardFigures::volts(info), QStringLiteral("—"));
    EXPECT_EQ(BatteryCardFigures::watts(info), QStringLiteral("—"));
    EXPECT_EQ(BatteryCardFigures::temperature(info), QStringLiteral("31.5°C"));
    EXPECT_EQ(BatteryCardFigures::capacity(info), QStringLiteral("96%"));
}

TEST(BatteryCardFigures, TheAdapterRowNeedsItsLabel)
{
    BatteryInfo info = cardInfo(50, BatteryInfo::PowerSource::adapter);
    info.adapter = PowerAdapterInfo{std::nullopt, std::nullopt, std::nullopt, 3.0};
    EXPECT_TRUE(BatteryCardFigures::adapterLine(info).isEmpty());
    info.adapter = PowerAdapterInfo{QStringLiteral("Charger"), 96, std::nullopt, std::nullopt};
    EXPECT_EQ(BatteryCardFigures::adapterLine(info), QStringLiteral("Charger, 96 W"));
    info.adapter = PowerAdapterInfo{std::nullopt, 96, 20.0, std::nullopt};
    EXPECT_EQ(BatteryCardFigures::adapterLine(info), QStringLiteral("96 W, 20.0 V"));
}

} // namespace

TEST(BatteryCardFigures, OneDecimalFiguresRoundExactTiesToEven)
{
    BatteryInfo info = cardInfo(50, BatteryInfo::PowerSource::battery);
    info.watts = 7.25;
    info.temperatureCelsius = 31.25;
    EXPECT_EQ(BatteryCardFigures::watts(info), QStringLiteral("7.2 W"));
    EXPECT_EQ(BatteryCardFigures::temperature(info), QStringLiteral("31.2°C"));
    info.watts = 0.25;
    EXPECT_EQ(BatteryCardFigures::watts(info), QStringLiteral("0.2 W"));
}
