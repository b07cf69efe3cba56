#include "Features/SystemMonitor/UI/SystemPageFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/Page/SystemPageActivity.h"
#include "Features/SystemMonitor/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Features/SystemMonitor/UI/SystemPageView.h"
#include "Features/USB/USBDeviceService.h"
#include "Shell/Contributions.h"

namespace Features::SystemMonitor {

namespace {

constexpr double readingsInterval = 5;

SystemPageActivity& sharedPageActivity()
{
    static SystemPageActivity activity({
        [] { return MonitorReadings::shared().isRunning(); },
        [] { MonitorReadings::shared().start(readingsInterval); },
        [] { MonitorReadings::shared().stop(); },
        [](bool active) { USB::USBDeviceService::shared().setConsumer(QStringLiteral("system"), active); },
    });
    return activity;
}

} // namespace

void SystemPageFeature::registerWith(Shell::Contributions& contributions, Network::NetworkMonitor& network,
                                     const Core::Defaults& settings, Hooks hooks)
{
    const auto make = [&network, &settings, hooks]() {
        SystemPageView::Sources sources{
            SystemMonitor::shared(),
            SensorService::shared(),
            network,
            MonitorReadings::shared(),
            USB::USBDeviceService::shared(),
            sharedPageActivity(),
            [&rules = settings.rules()] { return rules.read(SystemMonitorSettings::sensorsEnabled); },
            [open = hooks.openPage] {
                if (open)
                    open(Shell::MainDestination::health);
            },
            hooks.makeSystemSection,
        };
        return Shell::MainPage{new SystemPageView(std::move(sources)), {}};
    };
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::system,
        make,
        [] { sharedPageActivity().pageAppeared(); },
        [] { sharedPageActivity().pageDisappeared(); },
    });
}

} // namespace Features::SystemMonitor
