#include "FuzzTarget.h"

#include "Platform/Hardware/Processes/ProcessStatLine.h"

// A process chooses its own command name, parentheses and all.
TESSARY_FUZZ_TARGET(ProcessStat)
{
    const QByteArray line = fuzzBytes(data, size);
    if (const auto ticks = Platform::Linux::ProcessStatLine::cpuTicks(line))
        Platform::Linux::ProcessStatLine::nanoseconds(*ticks, 100);
    Platform::Linux::ProcessStatLine::parentId(line);
    Platform::Linux::ProcessStatLine::startTime(line);
    return 0;
}
