#pragma once

#include "Core/Settings/EnumNames.h"

#include <QList>

namespace Core {

// The readouts the status item can draw, in declaration order; each is
// stored by its case name.
enum class MenuBarModule {
    cpu, memory, battery, network, timer, inputSource, gpu, cpuTemperature, gpuTemperature, batteryTime,
    batteryTemperature, peripheralBattery, diskUsage, diskActivity, usbDevices, power,
};

template <> struct EnumNames<MenuBarModule> {
    static constexpr std::array names{
        "cpu", "memory", "battery", "network", "timer", "inputSource", "gpu", "cpuTemperature", "gpuTemperature",
        "batteryTime", "batteryTemperature", "peripheralBattery", "diskUsage", "diskActivity", "usbDevices", "power",
    };
};

// A complete display order: the given modules at their first place, then
// every module they lack in declaration order; each module once.
QList<MenuBarModule> reconciledOrder(const QList<MenuBarModule>& order);

} // namespace Core
