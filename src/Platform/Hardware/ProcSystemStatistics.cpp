#include "Platform/Hardware/ProcSystemStatistics.h"

#include "Platform/Hardware/KernelStatistics.h"
#include "Platform/Hardware/SysfsFile.h"

#include <utility>

#include <unistd.h>

namespace Platform::Linux {

namespace {

quint64 systemPageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? quint64(size) : 4096;
}

} // namespace

ProcSystemStatistics::ProcSystemStatistics(QString procRoot, QString sysRoot, GPUCardReader::Clock now, QString nvidiaLibrary)
    : m_proc(std::move(procRoot))
    , m_sys(std::move(sysRoot))
    , m_stat(m_proc + QStringLiteral("/stat"))
    , m_meminfo(m_proc + QStringLiteral("/meminfo"))
    , m_vmstat(m_proc + QStringLiteral("/vmstat"))
    , m_memoryPressure(m_proc + QStringLiteral("/pressure/memory"))
    , m_loadavg(m_proc + QStringLiteral("/loadavg"))
    , m_uptime(m_proc + QStringLiteral("/uptime"))
    , m_nvidia(std::move(nvidiaLibrary))
    , m_gpu(m_sys + QStringLiteral("/class/drm"), std::move(now))
{
}

std::optional<CPUTicks> ProcSystemStatistics::cpuTicks()
{
    const std::optional<QByteArrayView> text = m_stat.read();
    const auto ticks = text ? KernelStatistics::processorTicks(*text) : std::nullopt;
    m_coresReadWithMachine = ticks ? std::optional(ticks->cores) : std::nullopt;
    if (ticks && !ticks->cores.isEmpty())
        m_onlineCPUsInStat = int(ticks->cores.size());
    return ticks ? ticks->machine : std::nullopt;
}

std::optional<QList<CPUTicks>> ProcSystemStatistics::coreTicks()
{
    if (m_coresReadWithMachine)
        return *std::exchange(m_coresReadWithMachine, std::nullopt);
    const std::optional<QByteArrayView> text = m_stat.read();
    const auto ticks = text ? KernelStatistics::processorTicks(*text) : std::nullopt;
    return ticks ? std::optional(ticks->cores) : std::nullopt;
}

std::optional<GPUDetails> ProcSystemStatistics::gpuDetails()
{
    if (std::optional<GPUDetails> nvidia = m_nvidia.read())
        return nvidia;
    return m_gpu.read();
}

std::optional<LoadAverage> ProcSystemStatistics::loadAverage()
{
    const std::optional<QByteArrayView> text = m_loadavg.read();
    return text ? KernelStatistics::loadAverage(*text, onlineCPUCount()) : std::nullopt;
}

std::optional<MemoryUsage> ProcSystemStatistics::memory()
{
    const std::optional<QByteArrayView> meminfo = m_meminfo.read();
    if (!meminfo)
        return std::nullopt;
    return KernelStatistics::memory(*meminfo, [this] { return m_vmstat.read(); }, m_memoryPressure.read(),
                                    systemPageSize());
}

std::optional<double> ProcSystemStatistics::uptime()
{
    const std::optional<QByteArrayView> text = m_uptime.read();
    return text ? KernelStatistics::uptime(*text) : std::nullopt;
}

int ProcSystemStatistics::onlineCPUCount() const
{
    if (m_onlineCPUsInStat > 0)
        return m_onlineCPUsInStat;
    const std::optional<QByteArray> online = SysfsFile::read(m_sys + QStringLiteral("/devices/system/cpu/online"));
    const std::optional<QList<int>> cpus = online ? KernelStatistics::cpuList(*online) : std::nullopt;
    return cpus ? int(cpus->size()) : 0;
}

CPUTopology ProcSystemStatistics::topology()
{
    const QString cpuFolder = m_sys + QStringLiteral("/devices/system/cpu");
    KernelStatistics::TopologySources sources;
    sources.online = SysfsFile::read(cpuFolder + QStringLiteral("/online")).value_or(QByteArray());
    sources.coreCPUs = SysfsFile::read(m_sys + QStringLiteral("/devices/cpu_core/cpus"));
    sources.atomCPUs = SysfsFile::read(m_sys + QStringLiteral("/devices/cpu_atom/cpus"));
    for (int cpu : KernelStatistics::cpuList(sources.online).value_or(QList<int>{})) {
        if (std::optional<qint64> capacity = SysfsFile::integer(cpuFolder + QStringLiteral("/cpu%1/cpu_capacity").arg(cpu)))
            sources.capacities.insert(cpu, *capacity);
    }
    return KernelStatistics::topology(sources);
}

} // namespace Platform::Linux
