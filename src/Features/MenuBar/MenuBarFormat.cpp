#include "Features/MenuBar/MenuBarFormat.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/MenuBar/MenuBarReadout.h"

#include <algorithm>
#include <cmath>

namespace Features::MenuBar {

namespace {

const QString emDash = QStringLiteral("—");

QString temperatureSymbol(TemperatureUnit unit)
{
    switch (unit) {
    case TemperatureUnit::celsius: return QStringLiteral("°C");
    case TemperatureUnit::fahrenheit: return QStringLiteral("°F");
    case TemperatureUnit::kelvin: return QStringLiteral("K");
    }
    return {};
}

quint64 bytesAtLeastZero(qint64 bytes)
{
    return bytes < 0 ? 0 : quint64(bytes);
}

} // namespace

int MenuBarFormat::degrees(double celsius, TemperatureUnit unit)
{
    double value = celsius;
    if (unit == TemperatureUnit::fahrenheit)
        value = celsius * 9.0 / 5.0 + 32.0;
    else if (unit == TemperatureUnit::kelvin)
        value = celsius + 273.15;
    // Bounded, so that a wild reading cannot make the conversion undefined.
    if (!std::isfinite(value))
        return 0;
    return int(std::round(std::clamp(value, -1e6, 1e6)));
}

std::optional<QString> MenuBarFormat::temperature(const MenuBarSnapshot::Sensor& sensor, TemperatureUnit unit)
{
    switch (sensor.kind) {
    case MenuBarSnapshot::Sensor::Kind::absent: return std::nullopt;
    case MenuBarSnapshot::Sensor::Kind::quiet: return emDash;
    case MenuBarSnapshot::Sensor::Kind::value: return QString::number(degrees(sensor.reading, unit)) + u'°';
    }
    return std::nullopt;
}

std::optional<QString> MenuBarFormat::temperatureLine(const MenuBarSnapshot::Sensor& sensor, TemperatureUnit unit)
{
    switch (sensor.kind) {
    case MenuBarSnapshot::Sensor::Kind::absent: return std::nullopt;
    case MenuBarSnapshot::Sensor::Kind::quiet: return emDash;
    case MenuBarSnapshot::Sensor::Kind::value:
        if (unit == TemperatureUnit::kelvin)
            return QString::number(degrees(sensor.reading, unit)) + QStringLiteral(" K");
        return QString::number(degrees(sensor.reading, unit)) + u' ' + temperatureSymbol(unit);
    }
    return std::nullopt;
}

std::optional<QString> MenuBarFormat::batteryTime(const MenuBarSnapshot::Battery& battery)
{
    if (!battery.isOnBattery && !battery.isCharging)
        return std::nullopt;
    if (!battery.timeRemaining || !(*battery.timeRemaining > 0))
        return emDash;
    const auto minutes = qint64(std::min(*battery.timeRemaining, 1e12) / 60);
    return QString::asprintf("%lld:%02lld", minutes / 60, minutes % 60);
}

std::optional<MenuBarSnapshot::Peripheral> MenuBarFormat::peripheral(const QList<MenuBarSnapshot::Peripheral>& peripherals,
                                                                     const std::optional<QString>& preferredID)
{
    if (preferredID) {
        for (const auto& candidate : peripherals) {
            if (candidate.id == *preferredID)
                return candidate;
        }
        return std::nullopt;
    }
    const MenuBarSnapshot::Peripheral* lowest = nullptr;
    for (const auto& candidate : peripherals) {
        if (!lowest || candidate.percent < lowest->percent
            || (candidate.percent == lowest->percent && candidate.name < lowest->name))
            lowest = &candidate;
    }
    return lowest ? std::optional(*lowest) : std::nullopt;
}

QString MenuBarFormat::shortName(const QString& name)
{
    QString result = name.trimmed();
    for (const QString& marker : {QStringLiteral("'s "), QStringLiteral("’s ")}) {
        if (const qsizetype at = result.indexOf(marker); at >= 0) {
            result = result.mid(at + marker.size());
            break;
        }
    }
    if (result.size() >= 13)
        result = result.left(11).trimmed() + QStringLiteral("…");
    return result;
}

QString MenuBarFormat::network(const MenuBarSnapshot::Network& network, Core::MenuBarNetworkStyle style)
{
    const QString down = QStringLiteral("↓") + Base::ByteFormatting::rate(network.down);
    const QString up = QStringLiteral("↑") + Base::ByteFormatting::rate(network.up);
    switch (style) {
    case Core::MenuBarNetworkStyle::both: return down + QStringLiteral("  ") + up;
    case Core::MenuBarNetworkStyle::down: return down;
    case Core::MenuBarNetworkStyle::up: return up;
    }
    return down;
}

QString MenuBarFormat::diskUsage(const MenuBarSnapshot::Disk& disk, Core::MenuBarDiskStyle style)
{
    if (style == Core::MenuBarDiskStyle::free)
        return QStringLiteral("Free ") + Base::ByteFormatting::size(bytesAtLeastZero(disk.freeBytes));
    const double total = std::max(double(disk.totalBytes), 1.0);
    const double used = std::max(double(disk.totalBytes) - double(disk.freeBytes), 0.0);
    return QStringLiteral("Disk ") + MenuBarReadout::percent(used / total);
}

std::optional<QString> MenuBarFormat::power(const std::optional<MenuBarSnapshot::Battery>& battery,
                                            const MenuBarSnapshot::Sensor& system)
{
    std::optional<double> watts;
    if (battery && battery->isOnBattery && battery->watts)
        watts = battery->watts;
    else if (system.kind == MenuBarSnapshot::Sensor::Kind::quiet)
        return emDash;
    else if (system.kind == MenuBarSnapshot::Sensor::Kind::value)
        watts = system.reading;
    if (!watts)
        return std::nullopt;
    const double shown = std::isfinite(*watts) ? std::clamp(*watts, 0.0, 1e9) : 0.0;
    return Base::FixedDecimals::text(shown, shown < 10 ? 1 : 0) + QStringLiteral(" W");
}

} // namespace Features::MenuBar
