#include "FuzzTarget.h"

#include "Platform/System/MappedRegion.h"

using Platform::Linux::MappedRegion;

// A line of a process's memory map.
TESSARY_FUZZ_TARGET(MappedRegions)
{
    const QByteArray line = fuzzBytes(data, size);
    if (const std::optional<MappedRegion> region = MappedRegion::parse(line))
        region->isReadOnlySharedFile();
    return 0;
}
