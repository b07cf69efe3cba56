#include "Features/SystemMonitor/Section/MonitorSnapshot.h"

#include "Core/Readings/Sampling/SystemMonitor.h"

namespace Features::SystemMonitor {

MonitorSnapshot MonitorSnapshot::of(const Core::SystemMonitor& monitor)
{
    return {monitor.cpuUsage(),  monitor.cpuHistory(), monitor.cpuBreakdown(),  monitor.loadAverage(),
            monitor.clusterFrequencies(), monitor.cores(), monitor.gpuUsage(), monitor.gpuHistory(),
            monitor.gpu(),       monitor.memory(),     monitor.memoryHistory(), monitor.uptime(),
            monitor.topEnergyUsers()};
}

} // namespace Features::SystemMonitor
