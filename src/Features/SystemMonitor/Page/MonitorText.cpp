#include "Features/SystemMonitor/Page/MonitorText.h"

#include "Features/SystemMonitor/Page/SystemCardText.h"

namespace Features::SystemMonitor {

std::optional<SensorReading> MonitorText::hottest(const QStringList& ids, const QList<SensorReading>& readings)
{
    std::optional<SensorReading> first;
    std::optional<SensorReading> hottestSoFar;
    for (const SensorReading& reading : readings) {
        if (!ids.contains(reading.id))
            continue;
        if (!first)
            first = reading;
        if (reading.value && (!hottestSoFar || *reading.value > *hottestSoFar->value))
            hottestSoFar = reading;
    }
    return hottestSoFar ? hottestSoFar : first;
}

std::optional<QString> MonitorText::temperatureBadge(const QStringList& ids, const QList<SensorReading>& readings)
{
    const std::optional<SensorReading> reading = hottest(ids, readings);
    if (!reading)
        return std::nullopt;
    if (!reading->value)
        return SystemCardText::dash();
    return SensorUnits::format(reading->unit, *reading->value);
}

} // namespace Features::SystemMonitor
