#include "Features/MenuBar/MenuBarSnapshotSources.h"

#include "Features/Battery/BatteryService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/USB/USBDeviceService.h"

#include <algorithm>

namespace Features::MenuBar {

MenuBarService::SnapshotSource MenuBarSnapshotSources::battery(const Battery::BatteryService& service)
{
    return [&service](MenuBarSnapshot& snapshot) {
        const auto& info = service.info();
        if (!info)
            return;
        const bool onAdapter = info->powerSource == Battery::BatteryInfo::PowerSource::adapter;
        snapshot.battery = MenuBarSnapshot::Battery{
            info->percentage,
            MenuBarReadout::stateLabel(info->isCharging, onAdapter, info->percentage),
            info->isCharging,
            !onAdapter,
            info->timeRemaining,
            info->temperatureCelsius,
            info->watts,
        };
    };
}

MenuBarService::SnapshotSource MenuBarSnapshotSources::peripherals(const Bluetooth::BluetoothBatteryService& service)
{
    return [&service](MenuBarSnapshot& snapshot) {
        if (!service.isRunning())
            return;
        QList<MenuBarSnapshot::Peripheral> peripherals;
        for (const Bluetooth::BluetoothDevice& device : service.reporting()) {
            const auto levels = device.levels();
            if (levels.isEmpty())
                continue;
            const auto lowest = std::min_element(levels.cbegin(), levels.cend(),
                                                 [](const auto& a, const auto& b) { return a.percent < b.percent; });
            peripherals.append({device.id, device.name, lowest->percent});
        }
        snapshot.peripherals = peripherals;
    };
}

MenuBarService::SnapshotSource MenuBarSnapshotSources::usb(const USB::USBDeviceService& service)
{
    return [&service](MenuBarSnapshot& snapshot) {
        if (service.devices())
            snapshot.usbCount = int(service.devices()->size());
    };
}

} // namespace Features::MenuBar
