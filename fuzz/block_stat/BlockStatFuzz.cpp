#include "FuzzTarget.h"

#include "Platform/Storage/BlockDeviceStat.h"

// A drive's statistics line comes from sysfs, which a device driver fills.
TESSARY_FUZZ_TARGET(BlockStat)
{
    Platform::BlockDeviceStat::parse(fuzzBytes(data, size));
    return 0;
}
