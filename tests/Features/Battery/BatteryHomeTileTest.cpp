#include "Features/Battery/BatteryHomeTile.h"

#include <gtest/gtest.h>

using Features::Battery::BatteryHomeTile;
using Features::Battery::BatteryInfo;

namespace {

std::optional<BatteryInfo> battery(int percentage, bool isCharging)
{
    BatteryInfo info;
    info.percentage = percentage;
    info.isCharging = isCharging;
    return info;
}

} // namespace

TEST(BatteryHomeTile, ChargeWithChargingOrKeptAwakeWhichLightTheTile)
{
    struct Case {
        std::optional<BatteryInfo> info;
        bool keepsAwake;
        QString line;
        bool lit;
    };
    const Case cases[] = {
        {std::nullopt, false, "No battery", false},
        {std::nullopt, true, "Kept awake", true},
        {battery(80, false), false, "80%", false},
        {battery(42, true), false, "42% charging", true},
        {battery(42, true), true, "42% charging", true},
        {battery(7, false), true, "7%, awake", true},
    };
    for (const Case& row : cases) {
        const Shell::PanelTileState state = BatteryHomeTile::state(row.info, row.keepsAwake);
        EXPECT_EQ(state.status, row.line);
        EXPECT_EQ(state.isActive, row.lit) << row.line.toStdString();
    }
}
