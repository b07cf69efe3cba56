#include "Features/SystemMonitor/SystemMonitorFeature.h"

#include "Features/SystemMonitor/SystemMonitor.h"
#include "Shell/Contributions.h"

namespace Features::SystemMonitor {

namespace {

constexpr double monitorInterval = 2;

} // namespace

void SystemMonitorFeature::registerWith(Shell::Contributions& contributions, SystemMonitor& monitor)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::systemMonitor,
        Shell::FeatureLauncher::Control{
            [&monitor] { return monitor.isRunning(); },
            [&monitor] { monitor.start(monitorInterval); },
            [&monitor] { monitor.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&monitor] { monitor.stop(); }});
}

} // namespace Features::SystemMonitor
