#include "Features/SystemMonitor/Page/MonitorText.h"

#include "Features/SystemMonitor/Page/SystemCardText.h"

namespace Features::SystemMonitor {

std::optional<Core::SensorReading> MonitorText::hottest(const QStringList& ids, const QList<Core::SensorReading>& readings)
{
    std::optional<Core::SensorReading> first;
    std::optional<Core::SensorReading> hottestSoFar;
    for (const Core::SensorReading& reading : readings) {
        if (!ids.contains(reading.id))
            continue;
        if (!first)
            first = reading;
        if (reading.value && (!hottestSoFar || *reading.value > *hottestSoFar->value))
            hottestSoFar = reading;
    }
    return hottestSoFar ? hottestSoFar : first;
}

std::optional<QString> MonitorText::temperatureBadge(const QStringList& ids, const QList<Core::SensorReading>& readings)
{
    const std::optional<Core::SensorReading> reading = hottest(ids, readings);
    if (!reading)
        return std::nullopt;
    if (!reading->value)
        return SystemCardText::dash();
    return Core::SensorUnits::format(reading->unit, *reading->value);
}

} // namespace Features::SystemMonitor
