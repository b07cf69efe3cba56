#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

namespace Core {
class Defaults;
class SharedTick;
}

namespace Base {
class QueuedWork;
}

namespace Platform {
class Backends;
class PackageOwners;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::Network {
class VPNService;
}

namespace Features::Storage {
class StorageService;
}

namespace Core {
class SensorService;
class SystemMonitor;
}

namespace Features::Alerts {

class AccessoryAlertFeed;
class AlertCoordinator;
class AlertService;
class HealthCheck;

// Threshold alerts and the health check: owns the alert service, the
// accessory feed, the sampler and the health check, and brings the shell
// the sampler's start and stop, the Alerts switches of the controls and the
// Health Check page.
class AlertsFeature : public Shell::FeatureModule {
public:
    // What other features measure, read as each run or pass needs it.
    struct Sources {
        const Bluetooth::BluetoothBatteryService& bluetooth;
        const Core::SystemMonitor& monitor;
        const Core::SensorService& sensors;
        Network::VPNService& vpn;
        // None until the storage pages made it.
        std::function<const Storage::StorageService*()> storage;
    };

    AlertsFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults, Sources sources);
    ~AlertsFeature() override;

    void install(UI::FeatureContext& context);

    AlertService& alerts() { return *m_alerts; }
    HealthCheck& healthCheck() { return *m_health; }
    AlertCoordinator& coordinator() { return *m_coordinator; }

private:
    void sayWhatThisComputerLacks();
    Platform::Backends& m_platform;
    Sources m_sources;
    std::unique_ptr<Platform::PackageOwners> m_packages;
    std::unique_ptr<AlertService> m_alerts;
    std::unique_ptr<AccessoryAlertFeed> m_accessories;
    std::unique_ptr<AlertCoordinator> m_coordinator;
    std::unique_ptr<HealthCheck> m_health;
    // Reads whether there is a battery, once, off the GUI thread.
    std::unique_ptr<Base::QueuedWork> m_presence;
};

} // namespace Features::Alerts
