#include "Platform/Hardware/ProcIdleCores.h"

#include "Platform/Hardware/KernelStatistics.h"

#include <QFile>

#include <utility>

namespace Platform::Linux {

ProcIdleCores::ProcIdleCores(QString procStat)
    : m_path(std::move(procStat))
{
}

std::optional<IdleCores::Mark> ProcIdleCores::mark()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // The cpu lines come first: a few kilobytes hold them on any machine.
    const std::optional<KernelStatistics::ProcessorTicks> ticks = KernelStatistics::processorTicks(file.read(64 * 1024));
    if (!ticks || !ticks->machine || ticks->cores.isEmpty())
        return std::nullopt;
    return Mark{*ticks->machine, int(ticks->cores.size())};
}

} // namespace Platform::Linux
