#include "FuzzTarget.h"

#include "Platform/Hardware/Processes/ProcPidListing.h"

// The kernel writes it, but a process list may be pointed at another /proc.
TESSARY_FUZZ_TARGET(LoadAverage)
{
    Platform::Linux::ProcPidListing::lastHandedOutIn(fuzzBytes(data, size));
    return 0;
}
