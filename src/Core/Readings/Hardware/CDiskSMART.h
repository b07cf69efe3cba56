#pragma once

#include "Platform/Hardware/Drives/CDiskSMARTData.h"

namespace Platform {
class DriveSMART;
}

namespace Core {

// Reads a drive's SMART report by the name of its disk ("nvme0n1", "sda")
// into a record the caller owns. Each zeroes the record first; a null name or
// record gives false at once and touches nothing. Both block their thread
// while the drive answers, so callers use their own queue.

// True when the drive's NVMe health log was read.
bool cdisk_read_nvme_smart(Platform::DriveSMART& drives, const char* bsdName, CDiskSMARTData* record);
// True when the SMART status or the SMART data was read; the record holds
// what could be.
bool cdisk_read_ata_smart(Platform::DriveSMART& drives, const char* bsdName, CDiskSMARTData* record);

} // namespace Core
