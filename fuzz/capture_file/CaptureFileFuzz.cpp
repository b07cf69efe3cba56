#include "FuzzTarget.h"

#include "Features/NetworkInspector/CaptureFile.h"

using Features::NetworkInspector::CaptureFile;

// Capture files are opened from anywhere the person chooses; what reads must
// also write and read again.
TESSARY_FUZZ_TARGET(CaptureFile)
{
    const auto exchanges = CaptureFile::decode(fuzzBytes(data, size));
    if (!exchanges)
        return 0;
    const auto written = CaptureFile::encode(*exchanges);
    if (!written || !CaptureFile::decode(*written))
        __builtin_trap();
    return 0;
}
