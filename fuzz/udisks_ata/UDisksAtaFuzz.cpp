#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Hardware/Drives/UDisksAtaReport.h"

// What udisks2 says of a drive's SMART is what the drive's firmware claims.
TESSARY_FUZZ_TARGET(UDisksAta)
{
    (void)Platform::Linux::UDisksAtaReport::ata(busProperties(fuzzBytes(data, size)));
    return 0;
}
