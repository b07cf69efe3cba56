#pragma once

#include "Platform/Hardware/SystemStatistics.h"

namespace Platform::Fake {

// Gives back whatever the test put in its fields; nothing in a field is a
// reading that fails.
class FakeSystemStatistics : public SystemStatistics {
public:
    std::optional<CPUTicks> cpuTicks() override { return machineTicks; }
    std::optional<QList<CPUTicks>> coreTicks() override { return perCoreTicks; }
    std::optional<GPUDetails> gpuDetails() override { return gpu; }
    std::optional<LoadAverage> loadAverage() override { return load; }
    std::optional<MemoryUsage> memory() override { return memoryUsage; }
    std::optional<double> uptime() override { return uptimeSeconds; }
    CPUTopology topology() override { return cpuTopology; }

    std::optional<CPUTicks> machineTicks;
    std::optional<QList<CPUTicks>> perCoreTicks;
    std::optional<GPUDetails> gpu;
    std::optional<LoadAverage> load;
    std::optional<MemoryUsage> memoryUsage;
    std::optional<double> uptimeSeconds;
    CPUTopology cpuTopology;
};

} // namespace Platform::Fake
