#include "FuzzTarget.h"

#include "Features/Storage/Activity/DiskActivityLog.h"

// The activity log is read back from the support folder, where anything may
// have been written to it.
TESSARY_FUZZ_TARGET(DiskActivity)
{
    const auto events = Features::Storage::DiskActivityLog::decode(fuzzBytes(data, size));
    if (events && !events->isEmpty()) {
        Features::Storage::DiskActivityLog::encode(*events);
        Features::Storage::DiskActivityLog::weekly(*events, 4, events->first().date, Qt::Monday, QTimeZone::utc());
    }
    return 0;
}
