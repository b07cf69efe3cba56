#pragma once

#include "Features/MenuBar/MenuBarSnapshot.h"

#include <QString>

#include <optional>

namespace Core {
enum class MenuBarDiskStyle;
enum class MenuBarNetworkStyle;
} // namespace Core

namespace Features::MenuBar {

enum class TemperatureUnit { celsius, fahrenheit, kelvin };

// The small texts of the readouts; pure.
class MenuBarFormat {
public:
    // The value in the unit, rounded with halves away from zero.
    static int degrees(double celsius, TemperatureUnit unit);
    // "61°", or "—" for a quiet sensor; nothing for an absent one.
    static std::optional<QString> temperature(const MenuBarSnapshot::Sensor& sensor, TemperatureUnit unit);
    // "61 °C" / "143 °F", or "—"; nothing for an absent sensor.
    static std::optional<QString> temperatureLine(const MenuBarSnapshot::Sensor& sensor, TemperatureUnit unit);
    // "1:30", "—" without an estimate, nothing while neither on battery nor charging.
    static std::optional<QString> batteryTime(const MenuBarSnapshot::Battery& battery);
    // The preferred one, and no other; without a preference the lowest.
    static std::optional<MenuBarSnapshot::Peripheral> peripheral(const QList<MenuBarSnapshot::Peripheral>& peripherals,
                                                                 const std::optional<QString>& preferredID);
    // An accessory's name short enough for the status item.
    static QString shortName(const QString& name);
    static QString network(const MenuBarSnapshot::Network& network, Core::MenuBarNetworkStyle style);
    static QString diskUsage(const MenuBarSnapshot::Disk& disk, Core::MenuBarDiskStyle style);
    // The battery's own power on battery, else the system's.
    static std::optional<QString> power(const std::optional<MenuBarSnapshot::Battery>& battery,
                                        const MenuBarSnapshot::Sensor& system);
};

} // namespace Features::MenuBar
