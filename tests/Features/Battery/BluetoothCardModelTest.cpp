#include "Features/Battery/BluetoothCardModel.h"

#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Colour = Features::Battery::BatteryCardFigures::ChargeColour;
using Features::Battery::BluetoothCardModel;
using Features::Bluetooth::BluetoothDevice;

TEST(BluetoothCardModel, LevelsAreColouredAndFilledByTheirPercent)
{
    const struct {
        int percent;
        Colour colour;
        double fill;
    } cases[] = {{-5, Colour::red, 0},         {0, Colour::red, 0},      {10, Colour::red, 0.1},
                 {11, Colour::orange, 0.11},   {20, Colour::orange, 0.2}, {21, Colour::accent, 0.21},
                 {100, Colour::accent, 1},      {130, Colour::accent, 1}};
    for (const auto& c : cases) {
        BluetoothDevice device{QStringLiteral("a"), QStringLiteral("Mouse"), true, c.percent, {}, {}, {}};
        const auto model = BluetoothCardModel::of({device});
        ASSERT_TRUE(model);
        const auto level = model->accessories[0].levels[0];
        EXPECT_EQ(level.colour, c.colour) << c.percent;
        EXPECT_DOUBLE_EQ(level.fill, c.fill) << c.percent;
        EXPECT_EQ(level.text, QString::number(c.percent) + u'%');
    }
}

TEST(BluetoothCardModel, OneBlockPerReportingAccessoryWithItsLevelsInOrder)
{
    EXPECT_FALSE(BluetoothCardModel::of({}));
    EXPECT_FALSE(BluetoothCardModel::of({BluetoothDevice{"k", "Keyboard", true, {}, {}, {}, {}}}));

    const auto model = BluetoothCardModel::of({BluetoothDevice{"b", "Buds", true, 60, 80, 75, 40},
                                               BluetoothDevice{"m", "Mouse", true, 55, {}, {}, {}}});
    ASSERT_TRUE(model);
    ASSERT_EQ(model->accessories.size(), 2);
    QStringList labels;
    for (const auto& level : model->accessories[0].levels)
        labels.append(level.label + u' ' + level.text);
    EXPECT_EQ(labels, (QStringList{"Left 80%", "Right 75%", "Case 40%"}));
    EXPECT_EQ(model->accessories[1].levels,
              (QList<BluetoothCardModel::Level>{{"Battery", 0.55, "55%", Colour::accent}}));
}
