#pragma once

#include "Features/Disks/DiskHealth.h"
#include "Platform/Hardware/Drives/CDiskSMARTData.h"

#include <QString>

#include <optional>

namespace Platform {
class BlockDevices;
class DriveSMART;
}

namespace Features::Disks {

// The SMART health of the drive behind a device name, NVMe first, ATA
// second; none when it answers neither. Talks to the drive: call it off the
// GUI thread.
class SMARTReader {
public:
    static std::optional<DiskHealth> health(Platform::BlockDevices& drives, Platform::DriveSMART& smart,
                                            const QString& deviceName);
    static DiskHealth health(const CDiskSMARTData& data, DiskHealth::Source source);
};

} // namespace Features::Disks
