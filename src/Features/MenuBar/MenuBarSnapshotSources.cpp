#include "Features/MenuBar/MenuBarSnapshotSources.h"

#include "Features/Battery/BatteryService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Disks/DiskService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/Network/NetworkMonitor.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorService.h"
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

MenuBarService::SnapshotSource MenuBarSnapshotSources::system(const Core::SystemMonitor& monitor)
{
    return [&monitor](MenuBarSnapshot& snapshot) {
        if (!monitor.isRunning())
            return;
        snapshot.cpu = monitor.cpuUsage();
        snapshot.cpuHistory = monitor.cpuHistory();
        snapshot.gpu = monitor.gpuUsage();
        snapshot.gpuHistory = monitor.gpuHistory();
        snapshot.memoryHistory = monitor.memoryHistory();
        if (const auto& memory = monitor.memory()) {
            static const QStringList pressureNames{QStringLiteral("Normal"), QStringLiteral("Caution"),
                                                   QStringLiteral("Critical")};
            snapshot.memory = MenuBarSnapshot::Memory{memory->used, memory->total,
                                                      pressureNames.value(int(memory->pressure))};
        }
    };
}

MenuBarService::SnapshotSource MenuBarSnapshotSources::startupDisk(const Disks::DiskService& service)
{
    return [&service](MenuBarSnapshot& snapshot) {
        if (!service.isRunning())
            return;
        for (const Disks::Disk& disk : service.disks()) {
            if (disk.url == QStringLiteral("/")) {
                snapshot.startupDisk = MenuBarSnapshot::Disk{disk.totalBytes, disk.freeBytes, disk.readBytesPerSecond,
                                                             disk.writeBytesPerSecond};
                return;
            }
        }
    };
}

MenuBarService::SnapshotSource MenuBarSnapshotSources::network(const Network::NetworkMonitor& monitor)
{
    return [&monitor](MenuBarSnapshot& snapshot) {
        if (monitor.isRunning())
            snapshot.network = MenuBarSnapshot::Network{monitor.downloadBytesPerSecond(), monitor.uploadBytesPerSecond()};
    };
}

MenuBarService::SnapshotSource MenuBarSnapshotSources::sensors(const Core::SensorService& service)
{
    return [&service](MenuBarSnapshot& snapshot) {
        if (service.isRunning())
            takeSensors(snapshot, service.temperatures(), service.power());
    };
}

namespace {

template <typename Matches>
QList<std::optional<double>> sensorValuesWhere(const QList<Core::SensorReading>& readings, Matches matches)
{
    QList<std::optional<double>> values;
    for (const Core::SensorReading& reading : readings) {
        if (matches(reading.id))
            values.append(reading.value);
    }
    return values;
}

} // namespace

void MenuBarSnapshotSources::takeSensors(MenuBarSnapshot& snapshot,
                                         const QList<Core::SensorReading>& temperatures,
                                         const QList<Core::SensorReading>& power)
{
    using Sensor = MenuBarSnapshot::Sensor;
    snapshot.cpuTemperature = Sensor::hottest(sensorValuesWhere(
        temperatures, [](const QString& id) { return id.startsWith(QLatin1String("temperature.cpu")); }));
    snapshot.gpuTemperature = Sensor::hottest(
        sensorValuesWhere(temperatures, [](const QString& id) { return id == QLatin1String("temperature.gpu"); }));
    snapshot.systemPower = Sensor::hottest(
        sensorValuesWhere(power, [](const QString& id) { return id == QLatin1String("power.system"); }));
}

} // namespace Features::MenuBar
