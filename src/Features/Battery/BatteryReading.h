#pragma once

#include "Features/Battery/BatteryInfo.h"

#include <QList>

#include <optional>

namespace Platform {
struct PowerSupply;
class PowerSupplies;
} // namespace Platform

namespace Features::Battery {

// Turns the kernel's power supplies into one battery reading: the first
// battery of the system itself (not an accessory's), and the adapter when
// one is online. Nothing on a machine without an internal battery.
class BatteryReading {
public:
    static std::optional<BatteryInfo> read(const Platform::PowerSupplies& supplies);
    static std::optional<BatteryInfo> fromSupplies(const QList<Platform::PowerSupply>& supplies);
    static std::optional<PowerAdapterInfo> adapter(const Platform::PowerSupply& supply);
};

} // namespace Features::Battery
