#include "Features/Bluetooth/BluetoothFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Platform/Backends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

#include <QDir>

namespace Features::Bluetooth {

BluetoothFeature::BluetoothFeature(Platform::Backends& platform, Core::SharedTick& tick)
    : m_service(std::make_unique<BluetoothBatteryService>(
          tick, platform.devices().bluetoothAccessories(),
          QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("bluetooth-levels.json"))))
{
}

BluetoothFeature::~BluetoothFeature() = default;

void BluetoothFeature::install(Shell::FeatureContext& context)
{
    BluetoothBatteryService& service = *m_service;
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::accessoryBattery,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] {
                service.start(
                    Shell::ServiceDemand::startInterval(Shell::BackgroundService::accessoryBattery).value_or(60.0));
            },
            [&service] { service.stop(); },
            {},
        },
    });
}

} // namespace Features::Bluetooth
