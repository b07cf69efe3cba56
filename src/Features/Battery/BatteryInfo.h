#pragma once

#include "Features/Battery/PowerAdapterInfo.h"

#include <QString>

#include <optional>

namespace Features::Battery {

// One reading of the internal battery and the adapter behind it.
struct BatteryInfo {
    enum class PowerSource { battery, adapter };

    int percentage = 0;
    PowerSource powerSource = PowerSource::battery;
    bool isCharging = false;
    std::optional<double> timeRemaining; // seconds to full while charging, else to empty
    std::optional<int> cycleCount;
    // Full-charge capacity as a share of the design capacity, not capped;
    // present exactly with both capacities.
    std::optional<int> healthPercentage;
    std::optional<double> temperatureCelsius;
    bool isOptimizedChargingEngaged = false;
    std::optional<int> chargeCapacityMilliampHours;
    std::optional<int> designCapacityMilliampHours;
    std::optional<double> volts;
    std::optional<double> amps;  // negative while the battery discharges
    std::optional<double> watts; // never negative
    // Which way `watts` flows, when the battery reports its power itself.
    std::optional<bool> isDischarging;
    std::optional<PowerAdapterInfo> adapter; // absent on battery power

    // "12.3 W out" / "12.3 W in"; nothing at 0.05 W or less.
    std::optional<QString> powerLabel() const;
    // "1:05 left" / "0:45 to full"; nothing without a positive estimate.
    std::optional<QString> timeLabel() const;
    // "4382 of 4563 mAh".
    std::optional<QString> capacityLabel() const;

    bool operator==(const BatteryInfo&) const = default;
};

} // namespace Features::Battery
