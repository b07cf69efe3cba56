#include "Features/SystemMonitor/SystemMonitorFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/SystemMonitor/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Shell/Contributions.h"

namespace Features::SystemMonitor {

namespace {

constexpr double monitorInterval = 2;

} // namespace

void SystemMonitorFeature::registerWith(Shell::Contributions& contributions, const Core::Defaults& settings)
{
    registerWith(contributions, SystemMonitor::shared(), SensorService::shared(), settings);
}

void SystemMonitorFeature::registerWith(Shell::Contributions& contributions, SystemMonitor& monitor, SensorService& sensors,
                                        const Core::Defaults& settings)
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
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::sensors,
        Shell::FeatureLauncher::Control{
            [&sensors] { return sensors.isRunning(); },
            [&sensors, &rules = settings.rules()] { sensors.start(rules.read(SystemMonitorSettings::sensorsPollInterval)); },
            [&sensors] { sensors.stop(); },
            {},
        },
        [&rules = settings.rules()](Shell::ServiceDemandInputs& inputs) {
            inputs.sensorsEnabled = rules.read(SystemMonitorSettings::sensorsEnabled);
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&monitor, &sensors] {
                                                         monitor.stop();
                                                         sensors.stop();
                                                     }});
}

} // namespace Features::SystemMonitor
