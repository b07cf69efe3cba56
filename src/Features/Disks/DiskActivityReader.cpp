#include "Features/Disks/DiskActivityReader.h"

#include "Platform/Backends.h"
#include "Platform/Storage/StorageBackends.h"

namespace Features::Disks {

std::optional<DiskActivityReader::Counters> DiskActivityReader::counters(const QString& deviceName)
{
    return Platform::Backends::current().storage().blockDevices().counters(deviceName);
}

} // namespace Features::Disks
