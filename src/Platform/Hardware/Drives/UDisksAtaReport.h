#pragma once

#include "Platform/Hardware/Drives/CDiskSMARTData.h"

#include <QVariantMap>

#include <optional>

namespace Platform::Linux {

// Reads the SMART figures udisks2 keeps for an ATA drive (the properties of
// org.freedesktop.UDisks2.Drive.Ata) into SMART fields. Nothing when the
// drive's SMART is unsupported, off, or was never read by the daemon.
class UDisksAtaReport {
public:
    static std::optional<CDiskSMARTData> ata(const QVariantMap& properties);
};

} // namespace Platform::Linux
