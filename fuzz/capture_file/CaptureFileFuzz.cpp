#include "FuzzTarget.h"

#include "Features/NetworkInspector/Traffic/CaptureFile.h"

using Features::NetworkInspector::CaptureFile;

// Capture files are opened from anywhere the person chooses; what reads must
// also write and read again, and opening only the last records must read
// exactly what reading them all reads.
TESSARY_FUZZ_TARGET(CaptureFile)
{
    const auto exchanges = CaptureFile::decode(fuzzBytes(data, size));
    const auto last = CaptureFile::decodeLast(fuzzBytes(data, size), 1);
    if (bool(exchanges) != bool(last))
        __builtin_trap();
    if (!exchanges)
        return 0;
    if (last->count != exchanges->size() || (!exchanges->isEmpty() && last->exchanges.first() != exchanges->last()))
        __builtin_trap();
    const auto written = CaptureFile::encode(*exchanges);
    if (!written || !CaptureFile::decode(*written))
        __builtin_trap();
    return 0;
}
