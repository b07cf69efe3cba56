#include "FuzzTarget.h"

#include "Platform/Hardware/GPU/DrmClientTimes.h"

// A DRM file's fdinfo is what the graphics driver writes for a process.
TESSARY_FUZZ_TARGET(DrmFdinfo)
{
    Platform::DrmClientTimes::parse(fuzzBytes(data, size));
    return 0;
}
