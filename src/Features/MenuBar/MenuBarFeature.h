#pragma once

namespace Shell {
class Contributions;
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
namespace Features::SystemMonitor {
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

// What the readouts bring the shell: the one-second refresh started at its
// place in the launch, reading the monitoring services that are built.
class MenuBarFeature {
public:
    struct Sources {
        const Battery::BatteryService& battery;
        const Bluetooth::BluetoothBatteryService& bluetooth;
        const USB::USBDeviceService& usb;
        const SystemMonitor::SystemMonitor& system;
        const Disks::DiskService& disks;
        const Network::NetworkMonitor& network;
        const SystemMonitor::SensorService& sensors;
    };

    static void registerWith(Shell::Contributions& contributions, MenuBarService& service, const Sources& sources);
};

} // namespace Features::MenuBar
