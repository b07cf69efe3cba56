#include "Features/Disks/DisksFeature.h"

#include "Features/Disks/DiskService.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

namespace Features::Disks {

double DisksFeature::pollInterval(const Platform::UserDefaults& settings)
{
    const auto stored = settings.object(QStringLiteral("disks.pollInterval"));
    return Shell::ServiceDemand::startInterval(Shell::BackgroundService::disks, stored ? stored->toReal() : std::nullopt)
        .value_or(2);
}

void DisksFeature::registerWith(Shell::Contributions& contributions, DiskService& service, Platform::UserDefaults& settings)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::disks,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service, &settings] { service.start(pollInterval(settings)); },
            [&service] { service.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
}

} // namespace Features::Disks
