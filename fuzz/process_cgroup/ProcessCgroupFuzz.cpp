#include "FuzzTarget.h"

#include "Platform/Hardware/Processes/ProcessLaunchScope.h"

// Any process can name its own units, escapes and all.
TESSARY_FUZZ_TARGET(ProcessCgroup)
{
    Platform::Linux::ProcessLaunchScope::desktopIds(fuzzBytes(data, size));
    return 0;
}
