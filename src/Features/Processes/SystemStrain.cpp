#include "Features/Processes/SystemStrain.h"

#include "Base/Text/ByteFormatting.h"

#include <algorithm>
#include <functional>

namespace Features::Processes {

namespace {

constexpr double strainCPUPercent = 15;
constexpr quint64 strainMemoryBytes = 1'000'000'000;
constexpr double strainDiskBytesPerSecond = 5'000'000;
constexpr qsizetype culpritsPerKind = 3;

// The top three by `key` among those at or above `floor`, ties in list order.
QList<SystemStrain::Culprit> heaviest(const QList<RunningProcess>& processes, double floor,
                                      const std::function<double(const RunningProcess&)>& key,
                                      const std::function<QString(const RunningProcess&)>& detail)
{
    QList<const RunningProcess*> kept;
    for (const RunningProcess& process : processes)
        if (key(process) >= floor)
            kept.append(&process);
    std::stable_sort(kept.begin(), kept.end(),
                     [&key](const RunningProcess* a, const RunningProcess* b) { return key(*a) > key(*b); });
    QList<SystemStrain::Culprit> culprits;
    for (const RunningProcess* process : kept.first(std::min(kept.size(), culpritsPerKind)))
        culprits.append({process->name, process->id, detail(*process)});
    return culprits;
}

std::optional<QString> verdictOf(const SystemStrain& strain)
{
    if (!strain.cpu.isEmpty())
        return strain.cpu.first().name + QStringLiteral(" is using ") + strain.cpu.first().detail;
    if (!strain.disk.isEmpty())
        return strain.disk.first().name + QStringLiteral(" is reading and writing ") + strain.disk.first().detail;
    if (!strain.memory.isEmpty())
        return strain.memory.first().name + QStringLiteral(" is holding ") + strain.memory.first().detail;
    return std::nullopt;
}

} // namespace

SystemStrain SystemStrain::from(const QList<RunningProcess>& processes)
{
    SystemStrain strain;
    strain.cpu = heaviest(
        processes, strainCPUPercent, [](const RunningProcess& p) { return p.cpuPercent; },
        [](const RunningProcess& p) { return QString::asprintf("%.0f%% CPU", p.cpuPercent); });
    strain.memory = heaviest(
        processes, double(strainMemoryBytes), [](const RunningProcess& p) { return double(p.memoryBytes); },
        [](const RunningProcess& p) { return Base::ByteFormatting::memorySize(p.memoryBytes); });
    strain.disk = heaviest(
        processes, strainDiskBytesPerSecond, [](const RunningProcess& p) { return p.diskBytesPerSecond(); },
        [](const RunningProcess& p) { return Base::ByteFormatting::rate(p.diskBytesPerSecond()); });
    strain.verdict = verdictOf(strain);
    return strain;
}

} // namespace Features::Processes
