#pragma once

#include "Core/Readings/Processes/EnergyUser.h"
#include "Core/Readings/Sampling/ClusterFrequency.h"
#include "Core/Readings/Sampling/CoreUsage.h"
#include "Platform/Hardware/CPU/CPUBreakdown.h"
#include "Platform/Hardware/GPU/GPUDetails.h"
#include "Platform/Hardware/LoadAverage.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>

#include <optional>

namespace Core {
class SystemMonitor;
}

namespace Features::SystemMonitor {


// What the system monitor published, copied at one moment, so the cards'
// models are plain functions of values.
struct MonitorSnapshot {
    std::optional<double> cpuUsage;
    QList<double> cpuHistory;
    std::optional<Platform::CPUBreakdown> cpuBreakdown;
    std::optional<Platform::LoadAverage> loadAverage;
    QList<Core::ClusterFrequency> clusterFrequencies;
    QList<Core::CoreUsage> cores;
    std::optional<double> gpuUsage;
    QList<double> gpuHistory;
    std::optional<Platform::GPUDetails> gpu;
    std::optional<Platform::MemoryUsage> memory;
    QList<double> memoryHistory;
    std::optional<double> uptime;
    QList<Core::EnergyUser> topEnergyUsers;

    static MonitorSnapshot of(const Core::SystemMonitor& monitor);
};

} // namespace Features::SystemMonitor
