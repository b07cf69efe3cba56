#include "Features/Battery/UI/BatterySectionView.h"

#include "Core/Beat/SharedTick.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Battery/UI/PowerHistoryChart.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using Features::Battery::BatterySectionView;
using Features::Battery::BatteryService;
using Features::Battery::PowerHistoryChart;

QStringList sectionTexts(const QWidget& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

class BatterySectionViewTest : public testing::Test {
protected:
    QTemporaryDir folder;
    Platform::Fake::FakePowerSupplies supplies;
    Platform::Fake::FakeBluetoothAccessories accessories;
    QDateTime now = QDateTime::currentDateTimeUtc();
    Core::SharedTick tick;
    BatteryService service{tick, supplies, folder.filePath(QStringLiteral("power-history.json")), [this] { return now; }};
    Features::Bluetooth::BluetoothBatteryService bluetooth{tick, accessories, folder.filePath(QStringLiteral("levels.json"))};
};

TEST_F(BatterySectionViewTest, WithoutAReadingSaysThereIsNoBattery)
{
    BatterySectionView view(service, bluetooth);
    EXPECT_TRUE(sectionTexts(view).contains(QStringLiteral("No battery in this computer")));
    EXPECT_TRUE(view.findChildren<PowerHistoryChart*>().isEmpty());
}

TEST_F(BatterySectionViewTest, ShowsTheCardAndForgetsTheHistoryForScreenshots)
{
    supplies.setSupplies({Platform::PowerSupply::fromUevent(
        QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_CAPACITY=64\n"
                                "POWER_SUPPLY_CYCLE_COUNT=312\nPOWER_SUPPLY_CHARGE_FULL=4382000\n"
                                "POWER_SUPPLY_CHARGE_FULL_DESIGN=4563000\nPOWER_SUPPLY_CHARGE_NOW=2804000\n"
                                "POWER_SUPPLY_CURRENT_NOW=1000000\nPOWER_SUPPLY_VOLTAGE_NOW=12000000\nPOWER_SUPPLY_TEMP=315\n")});
    now = now.addSecs(-3600);
    service.start(10);
    for (int step = 0; step < 12; ++step) {
        now = now.addSecs(300);
        service.takeReading();
    }
    accessories.setConnected({{{QStringLiteral("DeviceAddress"), QStringLiteral("aa:bb:cc:dd:ee:01")},
                               {QStringLiteral("Product"), QStringLiteral("Travel Mouse")},
                               {QStringLiteral("BatteryPercent"), 15}}});
    bluetooth.start(60);
    ASSERT_TRUE(eventually([&] { return bluetooth.reporting().size() == 1; }));
    BatterySectionView view(service, bluetooth);
    view.resize(360, 620);
    const QStringList texts = sectionTexts(view);
    for (const char* expected : {"64", "On battery", "2:48 left", "12.0 W out", "312", "96%", "31.5°C", "4382 of 4563 mAh",
                                 "1.00 A", "Last 6 hours", "Bluetooth", "15%"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    ASSERT_EQ(view.findChildren<PowerHistoryChart*>().size(), 1);
    EXPECT_TRUE(view.findChildren<PowerHistoryChart*>().first()->showsChart());
    shownPicture(view, QSize(), QStringLiteral("battery-section.png"));

    service.forgetHistory();
    ASSERT_EQ(view.findChildren<PowerHistoryChart*>().size(), 1);
    EXPECT_FALSE(view.findChildren<PowerHistoryChart*>().first()->showsChart());
    QFile file(folder.filePath(QStringLiteral("power-history.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[]");
}

} // namespace
