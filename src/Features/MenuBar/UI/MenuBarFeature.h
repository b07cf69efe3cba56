#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
class SharedTick;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Battery {
class BatteryService;
}
namespace Features::Bluetooth {
class BluetoothBatteryService;
}
namespace Features::USB {
class USBDeviceService;
}
namespace Core {
class SystemMonitor;
class SensorService;
}
namespace Features::Network {
class NetworkMonitor;
}
namespace Features::Disks {
class DiskService;
}

namespace Features::MenuBar {

class MenuBarService;

// The readouts beside the status item's icon: the service that rebuilds
// them each second over the monitoring services, what is drawn in the
// status item and listed in its menu, the demand for the monitors the
// chosen readouts read, and the Menu bar settings pane.
class MenuBarFeature : public Shell::FeatureModule {
public:
    // The monitoring services the readouts read.
    struct Sources {
        const Battery::BatteryService& battery;
        const Bluetooth::BluetoothBatteryService& bluetooth;
        const USB::USBDeviceService& usb;
        const Core::SystemMonitor& system;
        const Disks::DiskService& disks;
        const Network::NetworkMonitor& network;
        const Core::SensorService& sensors;
    };

    MenuBarFeature(Core::Defaults& defaults, Core::SharedTick& tick, Sources sources);
    ~MenuBarFeature() override;

    void install(UI::FeatureContext& context);

    MenuBarService& service() { return *m_service; }

private:
    void addStatusItemReadouts(UI::FeatureContext& context);
    void addSettingsPane(UI::FeatureContext& context);

    Core::Defaults& m_defaults;
    const Bluetooth::BluetoothBatteryService& m_accessories;
    std::unique_ptr<MenuBarService> m_service;
};

} // namespace Features::MenuBar
