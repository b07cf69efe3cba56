#pragma once

#include "Platform/Hardware/CPU/CPUTicks.h"
#include "Platform/Hardware/CPU/CPUTopology.h"
#include "Platform/Hardware/GPU/GPUDetails.h"
#include "Platform/Hardware/LoadAverage.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>

#include <optional>

namespace Platform {

// The kernel's whole-machine figures, read afresh at every call. Each call
// is a few small file reads: cheap enough for the GUI thread's timer. A
// reading that cannot be taken is nothing, never zero.
class SystemStatistics {
public:
    virtual ~SystemStatistics() = default;

    virtual std::optional<CPUTicks> cpuTicks() = 0;
    // One entry per logical CPU, in the topology's order.
    virtual std::optional<QList<CPUTicks>> coreTicks() = 0;
    virtual std::optional<GPUDetails> gpuDetails() = 0;
    virtual std::optional<LoadAverage> loadAverage() = 0;
    virtual std::optional<MemoryUsage> memory() = 0;
    // Seconds since boot.
    virtual std::optional<double> uptime() = 0;
    // Read once by its callers; empty when the CPUs cannot be counted.
    virtual CPUTopology topology() = 0;
};

} // namespace Platform
