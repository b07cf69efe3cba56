#include "Features/Bluetooth/BluetoothFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Services/CoreServices.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The launcher's control drives the module's own service, over the
// platform's accessories, remembering levels in the support folder.
TEST(BluetoothFeature, TheLauncherStartsAndStopsItsServiceOverThePlatformsAccessories)
{
    TemporaryHome home;
    FeatureTestContext features;
    Platform::Fake::FakeBluetoothAccessories& accessories = features.fakes().devices().bluetoothAccessories();
    accessories.setConnected({{{QStringLiteral("DeviceAddress"), QStringLiteral("aa:bb:cc:dd:ee:01")},
                               {QStringLiteral("Product"), QStringLiteral("Mouse")},
                               {QStringLiteral("BatteryPercent"), 55}}});
    auto& bluetooth = features.install<Features::Bluetooth::BluetoothFeature>(features.fakes(), features.core().beat());

    const Shell::Contributions::Service* service =
        features.contributions().service(Shell::BackgroundService::accessoryBattery);
    ASSERT_TRUE(service && service->control.start && service->control.stop && service->control.isRunning);
    service->control.start();
    EXPECT_TRUE(service->control.isRunning());
    EXPECT_TRUE(bluetooth.service().isRunning());
    ASSERT_TRUE(eventually([&] { return bluetooth.service().reporting().size() == 1; }));
    EXPECT_TRUE(QFile::exists(QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("bluetooth-levels.json"))));

    service->control.stop();
    EXPECT_FALSE(bluetooth.service().isRunning());
    EXPECT_FALSE(accessories.isWatching());
    accessories.setConnected({});
}
