#include "Features/MenuBar/MenuBarModuleCatalogue.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"

namespace Features::MenuBar {

using Core::MenuBarModule;

QString MenuBarModuleCatalogue::title(MenuBarModule module)
{
    switch (module) {
    case MenuBarModule::cpu: return QStringLiteral("CPU");
    case MenuBarModule::memory: return QStringLiteral("Memory");
    case MenuBarModule::battery: return QStringLiteral("Battery");
    case MenuBarModule::network: return QStringLiteral("Network");
    case MenuBarModule::timer: return QStringLiteral("Next timer");
    case MenuBarModule::inputSource: return QStringLiteral("Input source");
    case MenuBarModule::gpu: return QStringLiteral("GPU");
    case MenuBarModule::cpuTemperature: return QStringLiteral("CPU temperature");
    case MenuBarModule::gpuTemperature: return QStringLiteral("GPU temperature");
    case MenuBarModule::batteryTime: return QStringLiteral("Battery time remaining");
    case MenuBarModule::batteryTemperature: return QStringLiteral("Battery temperature");
    case MenuBarModule::peripheralBattery: return QStringLiteral("Accessory battery");
    case MenuBarModule::diskUsage: return QStringLiteral("Disk space");
    case MenuBarModule::diskActivity: return QStringLiteral("Disk activity");
    case MenuBarModule::usbDevices: return QStringLiteral("USB devices");
    case MenuBarModule::power: return QStringLiteral("Power");
    }
    return {};
}

QString MenuBarModuleCatalogue::sample(MenuBarModule module, const Core::MenuBarOptions& options)
{
    switch (module) {
    case MenuBarModule::cpu:
    case MenuBarModule::battery: return QStringLiteral("100%");
    case MenuBarModule::memory:
        switch (options.memory) {
        case Core::MenuBarMemoryStyle::percent: return QStringLiteral("100%");
        case Core::MenuBarMemoryStyle::used: return QStringLiteral("9.5 GB");
        case Core::MenuBarMemoryStyle::pressure: return QStringLiteral("Critical");
        }
        break;
    case MenuBarModule::network:
        switch (options.network) {
        case Core::MenuBarNetworkStyle::both: return QStringLiteral("↓999 KB/s  ↑999 KB/s");
        case Core::MenuBarNetworkStyle::down: return QStringLiteral("↓999 KB/s");
        case Core::MenuBarNetworkStyle::up: return QStringLiteral("↑999 KB/s");
        }
        break;
    case MenuBarModule::timer: return QStringLiteral("Focus 2:59:59");
    case MenuBarModule::inputSource: return QStringLiteral("ABC");
    case MenuBarModule::gpu: return QStringLiteral("GPU 100%");
    case MenuBarModule::cpuTemperature: return QStringLiteral("CPU 100°");
    case MenuBarModule::gpuTemperature: return QStringLiteral("GPU 100°");
    case MenuBarModule::batteryTime: return QStringLiteral("Batt 12:34");
    case MenuBarModule::batteryTemperature: return QStringLiteral("Batt 100°");
    case MenuBarModule::peripheralBattery: return QStringLiteral("Mouse 100%");
    case MenuBarModule::diskUsage:
        return options.disk == Core::MenuBarDiskStyle::free ? QStringLiteral("Free 999 GB") : QStringLiteral("Disk 100%");
    case MenuBarModule::diskActivity: return QStringLiteral("R 999 KB/s  W 999 KB/s");
    case MenuBarModule::usbDevices: return QStringLiteral("USB 12");
    case MenuBarModule::power: return QStringLiteral("140 W");
    }
    return {};
}

double MenuBarModuleCatalogue::approximateWidth(MenuBarModule module, const Core::MenuBarOptions& options)
{
    switch (module) {
    case MenuBarModule::cpu:
    case MenuBarModule::battery: return 38;
    case MenuBarModule::memory:
        switch (options.memory) {
        case Core::MenuBarMemoryStyle::percent: return 38;
        case Core::MenuBarMemoryStyle::used: return 43;
        case Core::MenuBarMemoryStyle::pressure: return 44;
        }
        break;
    case MenuBarModule::network: return options.network == Core::MenuBarNetworkStyle::both ? 126 : 63;
    case MenuBarModule::timer: return 83;
    case MenuBarModule::inputSource: return 30;
    case MenuBarModule::gpu: return 65;
    case MenuBarModule::cpuTemperature:
    case MenuBarModule::gpuTemperature: return 60;
    case MenuBarModule::batteryTime: return 63;
    case MenuBarModule::batteryTemperature: return 58;
    case MenuBarModule::peripheralBattery: return 111;
    case MenuBarModule::diskUsage: return options.disk == Core::MenuBarDiskStyle::free ? 71 : 64;
    case MenuBarModule::diskActivity: return 133;
    case MenuBarModule::usbDevices: return 47;
    case MenuBarModule::power: return 42;
    }
    return 0;
}

bool MenuBarModuleCatalogue::drawsGraph(MenuBarModule module)
{
    return module == MenuBarModule::cpu || module == MenuBarModule::memory || module == MenuBarModule::gpu;
}

} // namespace Features::MenuBar
