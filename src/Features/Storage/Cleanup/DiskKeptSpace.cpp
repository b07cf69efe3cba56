#include "Features/Storage/Cleanup/DiskKeptSpace.h"

#include "Features/Storage/Scan/DiskVolumeSpace.h"

#include <algorithm>

namespace Features::Storage {

DiskKeptSpace DiskKeptSpace::split(const DiskVolumeSpace& volume, qint64 found, std::optional<qint64> applications)
{
    const qint64 used = std::max<qint64>(0, volume.total - volume.available);
    const qint64 remainder = used - found;
    DiskKeptSpace kept;
    if (applications)
        kept.applications = std::min(*applications, std::max<qint64>(0, remainder));
    kept.rest = std::max<qint64>(0, used - found - kept.applications.value_or(0));
    return kept;
}

} // namespace Features::Storage
