#pragma once

#include "Platform/Hardware/CPU/CPUTicks.h"
#include "Platform/Hardware/CPU/CPUTopology.h"
#include "Platform/Hardware/LoadAverage.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>

namespace Platform::Linux {

// The parsers of the kernel's statistics texts under /proc and sysfs. Every
// number is range-checked; a text that does not have the expected shape
// gives nothing rather than a zero.
class KernelStatistics {
public:
    struct ProcessorTicks {
        std::optional<CPUTicks> machine;
        QList<CPUTicks> cores; // the "cpuN" lines, in their order
    };

    // Where the kernel says what kind each CPU is.
    struct TopologySources {
        QByteArray online;                      // devices/system/cpu/online
        std::optional<QByteArray> coreCPUs;     // devices/cpu_core/cpus (hybrid parts)
        std::optional<QByteArray> atomCPUs;     // devices/cpu_atom/cpus
        QMap<int, qint64> capacities;           // cpuN/cpu_capacity, where given
    };

    // /proc/stat. Idle and I/O wait count as idle; interrupts and time stolen
    // by a hypervisor as system.
    static std::optional<ProcessorTicks> processorTicks(QByteArrayView procStat);
    // /proc/meminfo with /proc/pressure/memory when the kernel has it, and
    // /proc/vmstat for swap traffic, asked for only while swap holds pages:
    // it is shown only then, and costs the kernel more to write than the
    // rest of the reading.
    using TextReader = std::function<std::optional<QByteArrayView>()>;
    static std::optional<MemoryUsage> memory(QByteArrayView meminfo, const TextReader& vmstat,
                                             std::optional<QByteArrayView> pressure, quint64 pageSize);
    static MemoryUsage::Pressure pressure(QByteArrayView psi);
    static std::optional<LoadAverage> loadAverage(QByteArrayView loadavg, int coreCount);
    // The last process id the kernel handed out: loadavg's fifth and last field.
    static std::optional<qint32> lastProcessId(QByteArrayView loadavg);
    static std::optional<double> uptime(QByteArrayView procUptime);
    // A CPU list such as "0-3,8,10-11", ascending without repeats; nothing
    // when malformed or absurdly long.
    static std::optional<QList<int>> cpuList(const QByteArray& text);
    // Hybrid parts name their core and atom CPUs; parts with cores of
    // different capacity give the largest as performance cores; otherwise,
    // or when the named CPUs do not cover the online ones, every CPU is
    // unspecified.
    static CPUTopology topology(const TopologySources& sources);
};

} // namespace Platform::Linux
