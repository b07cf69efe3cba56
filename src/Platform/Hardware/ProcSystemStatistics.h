#pragma once

#include "Platform/Hardware/GPU/GPUCardReader.h"
#include "Platform/Hardware/KeptOpenFile.h"
#include "Platform/Hardware/GPU/NvmlGPUReader.h"
#include "Platform/Hardware/SystemStatistics.h"

#include <QString>

namespace Platform::Linux {

// The whole-machine figures from /proc (stat, meminfo, vmstat, loadavg,
// uptime, pressure/memory) and sysfs (online CPUs and their kinds; the GPU
// where a driver publishes its busy percentage, as amdgpu does, or its clock,
// as Intel's do). An NVIDIA GPU is read through the driver's management
// library first. The files read at every sample are kept open. The roots and
// the library let tests point it at fixtures, the clock when the GPU cards
// are listed again.
class ProcSystemStatistics : public SystemStatistics {
public:
    explicit ProcSystemStatistics(QString procRoot = QStringLiteral("/proc"), QString sysRoot = QStringLiteral("/sys"),
                                  GPUCardReader::Clock now = std::chrono::steady_clock::now,
                                  QString nvidiaLibrary = QString::fromLatin1(NvmlGPUReader::driverLibrary));

    std::optional<CPUTicks> cpuTicks() override;
    std::optional<QList<CPUTicks>> coreTicks() override;
    std::optional<GPUDetails> gpuDetails() override;
    std::optional<LoadAverage> loadAverage() override;
    std::optional<MemoryUsage> memory() override;
    std::optional<double> uptime() override;
    CPUTopology topology() override;

private:
    int onlineCPUCount() const;

    QString m_proc;
    QString m_sys;
    KeptOpenFile m_stat;
    KeptOpenFile m_meminfo;
    KeptOpenFile m_vmstat;
    KeptOpenFile m_memoryPressure;
    KeptOpenFile m_loadavg;
    KeptOpenFile m_uptime;
    NvmlGPUReader m_nvidia;
    GPUCardReader m_gpu;
    // /proc/stat gives the machine and its cores at once: a core reading
    // right after a machine reading takes the cores read with it, so the two
    // describe one moment and the file is read once a sample.
    std::optional<std::optional<QList<CPUTicks>>> m_coresReadWithMachine;
    // /proc/stat lists the online CPUs, one line each: the last read's count
    // spares reading sysfs for it at every sample.
    int m_onlineCPUsInStat = 0;
};

} // namespace Platform::Linux
