#pragma once

#include "Features/SystemMonitor/Processes/EnergyUser.h"
#include "Features/SystemMonitor/Sampling/ClusterFrequency.h"
#include "Features/SystemMonitor/Sampling/CoreUsage.h"
#include "Platform/Hardware/CPU/CPUBreakdown.h"
#include "Platform/Hardware/GPU/GPUDetails.h"
#include "Platform/Hardware/LoadAverage.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>

#include <optional>

namespace Features::SystemMonitor {

class SystemMonitor;

// What the system monitor published, copied at one moment, so the cards'
// models are plain functions of values.
struct MonitorSnapshot {
    std::optional<double> cpuUsage;
    QList<double> cpuHistory;
    std::optional<Platform::CPUBreakdown> cpuBreakdown;
    std::optional<Platform::LoadAverage> loadAverage;
    QList<ClusterFrequency> clusterFrequencies;
    QList<CoreUsage> cores;
    std::optional<double> gpuUsage;
    QList<double> gpuHistory;
    std::optional<Platform::GPUDetails> gpu;
    std::optional<Platform::MemoryUsage> memory;
    QList<double> memoryHistory;
    std::optional<double> uptime;
    QList<EnergyUser> topEnergyUsers;

    static MonitorSnapshot of(const SystemMonitor& monitor);
};

} // namespace Features::SystemMonitor
