#pragma once

#include "Features/Disks/Disk.h"

#include <QString>

#include <optional>

namespace Features::Disks {

// What the panel's Disks section shows of a volume and of the space to
// reclaim, worked out without widgets.
class DisksSectionModel {
public:
    // The capacity bar's colour: the accent below 85 % full, orange from
    // 85 %, red from 95 %.
    enum class Fill { accent, orange, red };

    // Total less free, never below 0.
    static qint64 usedBytes(const Disk& disk);
    // 0…1; 0 when the total is unknown.
    static double usedFraction(const Disk& disk);
    static Fill fill(double usedFraction);
    static Fill fill(const Disk& disk) { return fill(usedFraction(disk)); }

    // "Internal - Ext4".
    static QString kindLine(const Disk& disk);
    // "212 GB / 494 GB".
    static QString storageLine(const Disk& disk);
    // "1.3 MB/s", or "—" while there is no reading.
    static QString rate(std::optional<double> bytesPerSecond);
    // "41°C", when the drive reports its temperature.
    static std::optional<QString> temperature(const Disk& disk);

    static bool hasConcern(const DiskHealth& health);
    // "Check" or "Healthy".
    static QString badge(const DiskHealth& health);
    // The badge's tooltip: the concern (or that there is none), then the
    // drive's detail lines.
    static QString healthDetail(const DiskHealth& health);

    // The reclaim card's second line for the space the storage scan found.
    static QString reclaimLine(qint64 reclaimableBytes);

    static QString emptyText() { return QStringLiteral("No disks to show"); }
};

} // namespace Features::Disks
