#include "Features/Bluetooth/BluetoothFeature.h"

#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

namespace Features::Bluetooth {

void BluetoothFeature::registerWith(Shell::Contributions& contributions, BluetoothBatteryService& service)
{
    contributions.add(Shell::Contributions::Service{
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
