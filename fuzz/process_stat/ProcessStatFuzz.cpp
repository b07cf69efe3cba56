#include "FuzzTarget.h"

#include "Platform/Hardware/ProcessStatLine.h"

// A process chooses its own command name, parentheses and all.
TESSARY_FUZZ_TARGET(ProcessStat)
{
    if (const auto ticks = Platform::Linux::ProcessStatLine::cpuTicks(fuzzBytes(data, size)))
        Platform::Linux::ProcessStatLine::nanoseconds(*ticks, 100);
    return 0;
}
