#pragma once

#include "Platform/Hardware/Drives/CDiskSMARTData.h"

#include <QString>

#include <optional>

namespace Platform {

// Reads a drive's SMART report by the kernel name of its disk ("nvme0n1",
// "sda"). Each call blocks its thread while the drive answers; calls may come
// from any thread.
class DriveSMART {
public:
    virtual ~DriveSMART() = default;

    // The NVMe health log; nothing when it cannot be read.
    virtual std::optional<CDiskSMARTData> readNVMe(const QString& diskName) = 0;
    // The ATA SMART status and attributes, with what could be read of them;
    // nothing when neither could.
    virtual std::optional<CDiskSMARTData> readATA(const QString& diskName) = 0;
};

} // namespace Platform
