#include "Features/SystemMonitor/Section/SystemGlanceModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Core/Readings/Sampling/UptimeReader.h"
#include "Features/SystemMonitor/Section/MemoryCardModel.h"
#include "Features/SystemMonitor/Section/PercentText.h"
#include "Core/Readings/Sensors/SensorReading.h"

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

namespace {

std::optional<QString> percentIfKnown(std::optional<double> fraction)
{
    if (!fraction)
        return std::nullopt;
    return PercentText::of(*fraction);
}

} // namespace

SystemGlanceModel SystemGlanceModel::of(const MonitorSnapshot& readings, const QList<Core::SensorReading>& temperatures)
{
    SystemGlanceModel model;
    model.bars.append(bar(QStringLiteral("CPU"), readings.cpuUsage, percentIfKnown(readings.cpuUsage)));
    if (readings.memory && readings.memory->total > 0) {
        const Platform::MemoryUsage& memory = *readings.memory;
        model.bars.append(bar(QStringLiteral("Memory"), double(memory.used) / double(memory.total),
                              Base::ByteFormatting::memorySize(memory.used) + QStringLiteral(" of ")
                                  + Base::ByteFormatting::memorySize(memory.total)));
    }
    if (readings.gpuUsage)
        model.bars.append(bar(QStringLiteral("GPU"), readings.gpuUsage, percentIfKnown(readings.gpuUsage)));
    if (readings.memory) {
        const MemoryCardModel::Badge pressure = MemoryCardModel::badge(readings.memory->pressure);
        model.status.append({QStringLiteral("Memory pressure"), pressure.label, pressure.tint});
    }
    if (readings.uptime)
        model.status.append({QStringLiteral("Uptime"), Core::UptimeReader::describe(*readings.uptime), MonitorTint::secondary});
    model.tiles = temperatureTiles(temperatures);
    return model;
}

SystemGlanceModel::Bar SystemGlanceModel::bar(const QString& title, std::optional<double> fraction,
                                              std::optional<QString> value)
{
    const double share = fraction && std::isfinite(*fraction) ? std::clamp(*fraction, 0.0, 1.0) : 0.0;
    return {title, share, value.value_or(PercentText::dash())};
}

QList<SystemGlanceModel::Tile> SystemGlanceModel::temperatureTiles(const QList<Core::SensorReading>& temperatures)
{
    QList<Tile> tiles;
    for (const auto& [title, ids] :
         {std::pair{QStringLiteral("CPU"), QStringList{QStringLiteral("temperature.cpu.performance"),
                                                       QStringLiteral("temperature.cpu.efficiency")}},
          std::pair{QStringLiteral("GPU"), QStringList{QStringLiteral("temperature.gpu")}},
          std::pair{QStringLiteral("SSD"), QStringList{QStringLiteral("temperature.drive")}}}) {
        if (const auto reading = hottest(temperatures, ids))
            tiles.append({title, Core::SensorUnits::format(reading->unit, *reading->value)});
    }
    return tiles;
}

std::optional<Core::SensorReading> SystemGlanceModel::hottest(const QList<Core::SensorReading>& readings, const QStringList& ids)
{
    std::optional<Core::SensorReading> best;
    for (const Core::SensorReading& reading : readings) {
        if (!reading.value || !ids.contains(reading.id))
            continue;
        if (!best || *reading.value > *best->value)
            best = reading;
    }
    return best;
}

} // namespace Features::SystemMonitor
