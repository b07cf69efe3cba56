#include "Platform/Hardware/ProcSystemStatistics.h"

#include "Platform/Hardware/KernelStatistics.h"
#include "Platform/Hardware/SysfsFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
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

ProcSystemStatistics::ProcSystemStatistics(QString procRoot, QString sysRoot)
    : m_proc(std::move(procRoot))
    , m_sys(std::move(sysRoot))
{
}

std::optional<CPUTicks> ProcSystemStatistics::cpuTicks()
{
    const std::optional<QByteArray> text = SysfsFile::read(m_proc + QStringLiteral("/stat"));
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
    const std::optional<QByteArray> text = SysfsFile::read(m_proc + QStringLiteral("/stat"));
    const auto ticks = text ? KernelStatistics::processorTicks(*text) : std::nullopt;
    return ticks ? std::optional(ticks->cores) : std::nullopt;
}

std::optional<GPUDetails> ProcSystemStatistics::gpuDetails()
{
    // The first card with a figure wins, as cards are numbered.
    static const QRegularExpression cardName(QStringLiteral("^card(\\d+)$"));
    const QString drm = m_sys + QStringLiteral("/class/drm");
    QStringList cards = QDir(drm).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(cardName);
    std::sort(cards.begin(), cards.end(), [](const QString& a, const QString& b) { return a.mid(4).toInt() < b.mid(4).toInt(); });
    for (const QString& card : cards) {
        if (std::optional<GPUDetails> details = gpuAt(drm + u'/' + card + QStringLiteral("/device")))
            return details;
    }
    return std::nullopt;
}

std::optional<GPUDetails> ProcSystemStatistics::gpuAt(const QString& device) const
{
    GPUDetails details;
    if (std::optional<QString> name = SysfsFile::text(device + QStringLiteral("/product_name")); name && !name->isEmpty())
        details.model = name;
    if (std::optional<qint64> busy = SysfsFile::integer(device + QStringLiteral("/gpu_busy_percent")))
        details.utilisation = std::clamp(double(*busy) / 100.0, 0.0, 1.0);
    const auto bytes = [&](const char* file) -> std::optional<qint64> {
        const std::optional<qint64> value = SysfsFile::integer(device + u'/' + QLatin1String(file));
        return value && *value >= 0 ? value : std::nullopt;
    };
    details.memoryInUse = bytes("mem_info_vram_used");
    details.memoryAllocated = bytes("mem_info_vram_total");
    if (!details.model && !details.utilisation && !details.memoryInUse)
        return std::nullopt;
    return details;
}

std::optional<LoadAverage> ProcSystemStatistics::loadAverage()
{
    const std::optional<QByteArray> text = SysfsFile::read(m_proc + QStringLiteral("/loadavg"));
    return text ? KernelStatistics::loadAverage(*text, onlineCPUCount()) : std::nullopt;
}

std::optional<MemoryUsage> ProcSystemStatistics::memory()
{
    const std::optional<QByteArray> meminfo = SysfsFile::read(m_proc + QStringLiteral("/meminfo"));
    if (!meminfo)
        return std::nullopt;
    return KernelStatistics::memory(*meminfo, SysfsFile::read(m_proc + QStringLiteral("/vmstat")),
                                    SysfsFile::read(m_proc + QStringLiteral("/pressure/memory")), systemPageSize());
}

std::optional<double> ProcSystemStatistics::uptime()
{
    const std::optional<QByteArray> text = SysfsFile::read(m_proc + QStringLiteral("/uptime"));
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
