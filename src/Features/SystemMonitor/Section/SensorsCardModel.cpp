#include "Features/SystemMonitor/Section/SensorsCardModel.h"

#include "Features/SystemMonitor/Section/PercentText.h"
#include "Core/Readings/Sensors/FanReading.h"
#include "Core/Readings/Sensors/SensorReading.h"

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

namespace {

constexpr double hotCelsius = 85;
constexpr double hottestCelsius = 95;

QString readingText(const Core::SensorReading& reading)
{
    return reading.value ? Core::SensorUnits::format(reading.unit, *reading.value) : PercentText::dash();
}

QList<SensorsCardModel::Row> valueRows(const QList<Core::SensorReading>& readings)
{
    QList<SensorsCardModel::Row> rows;
    for (const Core::SensorReading& reading : readings)
        rows.append({reading.id, reading.name, readingText(reading)});
    return rows;
}

} // namespace

std::optional<SensorsCardModel> SensorsCardModel::of(bool isAvailable, const QList<Core::SensorReading>& temperatures,
                                                     const QList<Core::SensorReading>& power,
                                                     const QList<Core::SensorReading>& voltage, const QList<Core::FanReading>& fans)
{
    if (!isAvailable || (temperatures.isEmpty() && power.isEmpty() && voltage.isEmpty() && fans.isEmpty()))
        return std::nullopt;
    SensorsCardModel model;
    for (qsizetype at = 0; at < temperatures.size(); ++at) {
        if (at % tilesPerRow == 0)
            model.tileRows.append(QList<Tile>{});
        model.tileRows.last().append(tile(temperatures[at]));
    }
    model.power = valueRows(power);
    model.voltage = valueRows(voltage);
    for (const Core::FanReading& reading : fans)
        model.fans.append(fan(reading));
    return model;
}

SensorsCardModel::Tile SensorsCardModel::tile(const Core::SensorReading& reading)
{
    return {reading.id, reading.name, readingText(reading), colour(reading), helpText(reading)};
}

MonitorTint SensorsCardModel::colour(const Core::SensorReading& reading)
{
    if (!reading.value)
        return MonitorTint::secondary;
    if (reading.unit != Core::SensorUnit::celsius)
        return MonitorTint::primary;
    if (*reading.value >= hottestCelsius)
        return MonitorTint::red;
    if (*reading.value >= hotCelsius)
        return MonitorTint::orange;
    return MonitorTint::primary;
}

QString SensorsCardModel::helpText(const Core::SensorReading& reading)
{
    if (!reading.value)
        return reading.name + QStringLiteral(", not reporting");
    if (reading.sourceCount < 2)
        return reading.name;
    return reading.name + QStringLiteral(", hottest of %1").arg(reading.sourceCount);
}

SensorsCardModel::Fan SensorsCardModel::fan(const Core::FanReading& reading)
{
    Fan result{reading.id, reading.name, speed(reading.currentRPM), std::nullopt, std::nullopt};
    if (reading.minimumRPM && reading.maximumRPM) {
        result.limits = std::pair{speed(reading.minimumRPM), speed(reading.maximumRPM)};
        const double low = *reading.minimumRPM;
        const double high = *reading.maximumRPM;
        if (reading.currentRPM && low < high) {
            const double share = (*reading.currentRPM - low) / (high - low);
            result.range = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
        }
    }
    return result;
}

QString SensorsCardModel::speed(std::optional<double> rpm)
{
    if (!rpm || !std::isfinite(*rpm))
        return PercentText::dash();
    return Core::SensorUnits::format(Core::SensorUnit::rpm, *rpm);
}

} // namespace Features::SystemMonitor
