#include "Features/SystemMonitor/Section/MemoryCardModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Core/Readings/Sampling/UptimeReader.h"
#include "Features/SystemMonitor/Section/HardwareCardModel.h"

namespace Features::SystemMonitor {

namespace {

QString sizesJoined(quint64 first, quint64 second)
{
    return Base::ByteFormatting::memorySize(first) + QStringLiteral(" / ") + Base::ByteFormatting::memorySize(second);
}

} // namespace

std::optional<MemoryCardModel> MemoryCardModel::of(const MonitorSnapshot& readings)
{
    if (!readings.memory)
        return std::nullopt;
    const Platform::MemoryUsage& memory = *readings.memory;
    MemoryCardModel model;
    model.pressure = badge(memory.pressure);
    model.usedOfTotal = sizesJoined(memory.used, memory.total);
    if (readings.memoryHistory.size() >= HardwareCardModel::graphMinimum)
        model.graph = readings.memoryHistory;
    if (memory.total != 0 && memory.used != 0) {
        model.splitTotal = double(memory.total);
        for (const auto& [id, value, tint] : {std::tuple{QStringLiteral("App"), memory.app, MonitorTint::teal},
                                              std::tuple{QStringLiteral("Wired"), memory.wired, MonitorTint::orange},
                                              std::tuple{QStringLiteral("Compressed"), memory.compressed, MonitorTint::purple}})
            model.split.append({id, double(value), tint, Base::ByteFormatting::memorySize(value)});
    }
    if (memory.swap && memory.swap->used != 0 && memory.swap->total != 0)
        model.swap = SwapRows{sizesJoined(memory.swap->used, memory.swap->total),
                              sizesJoined(memory.swap->pagedIn, memory.swap->pagedOut)};
    if (readings.uptime)
        model.uptime = QStringLiteral("Up for ") + Core::UptimeReader::describe(*readings.uptime);
    return model;
}

MemoryCardModel::Badge MemoryCardModel::badge(Platform::MemoryUsage::Pressure pressure)
{
    switch (pressure) {
    case Platform::MemoryUsage::Pressure::normal: break;
    case Platform::MemoryUsage::Pressure::caution: return {QStringLiteral("Caution"), MonitorTint::yellow};
    case Platform::MemoryUsage::Pressure::critical: return {QStringLiteral("Critical"), MonitorTint::red};
    }
    return {QStringLiteral("Normal"), MonitorTint::green};
}

} // namespace Features::SystemMonitor
