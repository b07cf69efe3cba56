#include "Features/Battery/BatteryFeature.h"

#include "Features/Battery/BatteryService.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

namespace Features::Battery {

void BatteryFeature::registerWith(Shell::Contributions& contributions, BatteryService& service)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::battery,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] {
                service.start(Shell::ServiceDemand::startInterval(Shell::BackgroundService::battery).value_or(10.0));
            },
            [&service] { service.stop(); },
            {},
        },
    });
}

} // namespace Features::Battery
