#pragma once

#include "Platform/Storage/BlockDevices.h"

namespace Features::Disks {

// The running byte totals of the drive behind a device name.
class DiskActivityReader {
public:
    using Counters = Platform::BlockDevices::Counters;

    static std::optional<Counters> counters(const QString& deviceName);
};

} // namespace Features::Disks
