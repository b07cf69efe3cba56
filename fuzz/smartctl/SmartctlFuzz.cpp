#include "FuzzTarget.h"

#include "Platform/Hardware/Drives/SmartctlReport.h"

// smartctl's report describes whatever the drive's firmware claims.
TESSARY_FUZZ_TARGET(Smartctl)
{
    const QByteArray json = fuzzBytes(data, size);
    Platform::Linux::SmartctlReport::nvme(json);
    Platform::Linux::SmartctlReport::ata(json);
    return 0;
}
