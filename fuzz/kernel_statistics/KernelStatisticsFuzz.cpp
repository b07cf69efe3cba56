#include "FuzzTarget.h"

#include "Platform/Hardware/KernelStatistics.h"

using Platform::Linux::KernelStatistics;

// The kernel's statistics texts; one input is fed to every parser of them.
TESSARY_FUZZ_TARGET(KernelStatistics)
{
    const QByteArray text = fuzzBytes(data, size);
    KernelStatistics::processorTicks(text);
    KernelStatistics::memory(text, [&text] { return std::optional<QByteArrayView>(text); }, text, 4096);
    KernelStatistics::loadAverage(text, 4);
    KernelStatistics::lastProcessId(text);
    KernelStatistics::uptime(text);
    KernelStatistics::cpuList(text);
    KernelStatistics::topology({text, text, text, {{0, 1}}});
    return 0;
}
