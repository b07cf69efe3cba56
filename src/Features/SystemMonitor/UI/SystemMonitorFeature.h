#pragma once

#include "Features/SystemMonitor/Page/BatteryCard.h"
#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Core {
class CoreServices;
class SensorService;
class SystemMonitor;
}

namespace Platform {
class Backends;
}

namespace Shell {
class Contributions;
class HealthChecking;
class ListeningPorts;
class PortStopping;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Battery {
class BatteryService;
}
namespace Features::Network {
class NetworkMonitor;
}
namespace Features::SystemMonitor {

class MonitorReadings;
class SystemPageActivity;

// The machine's load and sensors as the person sees them: owns the System
// page's slow readings, and brings the shell its settings, the core's system
// monitor and sensors' service as background services (the monitor sampled
// every 2 seconds, the sensors polled at "sensors.pollInterval") stopped with
// the other monitors at teardown, the panel's System section and the main
// window's System page, with the cards other features add to it.
class SystemMonitorFeature : public Shell::FeatureModule {
public:
    SystemMonitorFeature(Platform::Backends& platform, Core::CoreServices& core, const Battery::BatteryService& battery,
                         Network::NetworkMonitor& network);
    ~SystemMonitorFeature() override;

    void install(UI::FeatureContext& context);

private:
    // Made when the page first needs them: reading what the machine is takes
    // a few file reads.
    MonitorReadings& readings();
    // The makers of the cards other features add to the page.
    QList<std::function<QWidget*()>> addedCards() const;

    Platform::Backends& m_platform;
    const Battery::BatteryService& m_battery;
    Network::NetworkMonitor& m_network;
    // What other features add to the page: its cards, run while it is in view.
    const Shell::Contributions* m_contributions = nullptr;
    Core::SystemMonitor& m_monitor;
    Core::SensorService& m_sensors;
    std::unique_ptr<MonitorReadings> m_readings;
    std::unique_ptr<SystemPageActivity> m_pageActivity;
    // What other features provide the page: the listening ports, their
    // stopping and the health check; none in a build without them. Made at
    // install.
    std::optional<Shell::ServiceRef<Shell::ListeningPorts>> m_listeningPorts;
    std::optional<Shell::ServiceRef<Shell::PortStopping>> m_portStopping;
    std::optional<Shell::ServiceRef<Shell::HealthChecking>> m_healthCheck;
};

} // namespace Features::SystemMonitor
