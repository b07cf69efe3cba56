#include "FuzzTarget.h"

#include "Core/Storage/DiskActivityLog.h"

// The activity log is read back from the support folder, where anything may
// have been written to it.
TESSARY_FUZZ_TARGET(DiskActivity)
{
    const auto events = Core::DiskActivityLog::decode(fuzzBytes(data, size));
    if (events && !events->isEmpty()) {
        Core::DiskActivityLog::encode(*events);
        Core::DiskActivityLog::weekly(*events, 4, events->first().date, Qt::Monday, QTimeZone::utc());
    }
    return 0;
}
