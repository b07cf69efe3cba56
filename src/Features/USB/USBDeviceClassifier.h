#pragma once

#include "Features/USB/USBDevice.h"

#include <QList>

#include <optional>

namespace Platform {
struct UsbDeviceEntry;
class UsbDevices;
} // namespace Platform

namespace Features::USB {

// Turns what sysfs says of a device into a `USBDevice`, or leaves it out: a
// hub, or a device the kernel marks fixed (built in, on an internal port).
class USBDeviceClassifier {
public:
    static std::optional<USBDevice> device(const Platform::UsbDeviceEntry& entry);
    // Every device plugged in, by name regardless of case, then by id; any
    // thread.
    static QList<USBDevice> read(const Platform::UsbDevices& devices);
};

} // namespace Features::USB
