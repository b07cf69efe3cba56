#pragma once

#include "Platform/Hardware/Drives/CDiskSMARTData.h"

#include <QByteArray>

#include <optional>

namespace Platform::Linux {

// Reads the JSON report of smartctl (its --json output) into SMART fields.
// Every number is checked against the field's range before it is taken; a
// number out of range leaves its field unset.
class SmartctlReport {
public:
    // The NVMe SMART/Health log of the report; nothing when it has none.
    static std::optional<CDiskSMARTData> nvme(const QByteArray& json);
    // The ATA SMART status and attribute table of the report, with what
    // could be read of them; nothing when it has neither.
    static std::optional<CDiskSMARTData> ata(const QByteArray& json);
};

} // namespace Platform::Linux
