#pragma once

#include "Features/MenuBar/MenuBarService.h"

#include <QList>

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
struct SensorReading;
}
namespace Features::Network {
class NetworkMonitor;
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
    static MenuBarService::SnapshotSource system(const Core::SystemMonitor& monitor);
    static MenuBarService::SnapshotSource startupDisk(const Disks::DiskService& service);
    static MenuBarService::SnapshotSource network(const Network::NetworkMonitor& monitor);
    static MenuBarService::SnapshotSource sensors(const Core::SensorService& service);

    // The hottest CPU sensor, the GPU sensor and the whole-system power of
    // one published poll.
    static void takeSensors(MenuBarSnapshot& snapshot, const QList<Core::SensorReading>& temperatures,
                            const QList<Core::SensorReading>& power);
};

} // namespace Features::MenuBar
