#pragma once

#include "Features/MenuBar/MenuBarService.h"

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
}
namespace Features::Disks {
class DiskService;
}

namespace Features::MenuBar {

// The parts of a snapshot each monitoring service gives; a service that is
// not running gives nothing.
class MenuBarSnapshotSources {
public:
    static MenuBarService::SnapshotSource battery(const Battery::BatteryService& service);
    static MenuBarService::SnapshotSource peripherals(const Bluetooth::BluetoothBatteryService& service);
    static MenuBarService::SnapshotSource usb(const USB::USBDeviceService& service);
    static MenuBarService::SnapshotSource system(const SystemMonitor::SystemMonitor& monitor);
    static MenuBarService::SnapshotSource startupDisk(const Disks::DiskService& service);
};

} // namespace Features::MenuBar
