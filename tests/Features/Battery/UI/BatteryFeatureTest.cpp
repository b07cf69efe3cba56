#include "Features/Battery/UI/BatteryFeature.h"

#include "Features/Battery/BatteryService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The launcher's control and the panel's section both reach the module's
// own service, which reads the platform's supplies.
TEST(BatteryFeature, TheLauncherAndThePanelReachItsServiceOverThePlatformsSupplies)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.fakes().devices().powerSupplies().setSupplies({Platform::PowerSupply::fromUevent(
        QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CAPACITY=64\nPOWER_SUPPLY_STATUS=Charging\n")});
    Platform::Fake::FakeBluetoothAccessories accessories;
    Features::Bluetooth::BluetoothBatteryService bluetooth(accessories, home.path() + QStringLiteral("/levels.json"));
    auto& battery = features.install<Features::Battery::BatteryFeature>(features.fakes(), bluetooth);

    const Shell::Contributions::Service* service = features.contributions().service(Shell::BackgroundService::battery);
    const Shell::Contributions::PanelSection* section = features.contributions().panelSection(Core::PanelSection::battery);
    ASSERT_TRUE(service && service->control.start && section && section->make && section->tile);
    EXPECT_EQ(section->tile().status, QStringLiteral("No battery"));
    service->control.start();
    EXPECT_TRUE(battery.service().isRunning());
    EXPECT_EQ(section->tile(), (Shell::PanelTileState{QStringLiteral("64% charging"), true, std::nullopt}));
    EXPECT_TRUE(std::unique_ptr<QWidget>(section->make()));
    service->control.stop();
    EXPECT_FALSE(battery.service().isRunning());
}
