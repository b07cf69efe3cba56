#include "Features/SystemMonitor/Section/SystemHomeTile.h"

#include "Features/SystemMonitor/Section/PercentText.h"

namespace Features::SystemMonitor {

namespace {

constexpr double busyCPUFraction = 0.8;

std::optional<QString> pressureLine(const std::optional<Platform::MemoryUsage>& memory)
{
    if (!memory)
        return std::nullopt;
    switch (memory->pressure) {
    case Platform::MemoryUsage::Pressure::caution: return QStringLiteral("Memory caution");
    case Platform::MemoryUsage::Pressure::critical: return QStringLiteral("Memory critical");
    case Platform::MemoryUsage::Pressure::normal: break;
    }
    return std::nullopt;
}

} // namespace

Shell::PanelTileState SystemHomeTile::state(const std::optional<Platform::MemoryUsage>& memory,
                                            std::optional<double> cpuFraction)
{
    const std::optional<QString> pressure = pressureLine(memory);
    const bool busy = cpuFraction && *cpuFraction > busyCPUFraction;
    QString line;
    if (pressure)
        line = *pressure;
    else if (!cpuFraction)
        line = Shell::PanelTileState::withoutService().status;
    else
        line = QStringLiteral("CPU ") + PercentText::of(*cpuFraction);
    return {line, pressure.has_value() || busy, std::nullopt};
}

} // namespace Features::SystemMonitor
