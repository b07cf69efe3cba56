#pragma once

#include "Features/Disks/DiskHealth.h"

#include <QString>

#include <optional>

namespace Features::Disks {

// One mounted volume: its capacities and flags, live throughput and the
// health of the drive behind it.
struct Disk {
    // The kernel name of the mount source without "/dev/" ("sda1"); also the
    // key of the throughput counters and of the health cache.
    QString id;
    QString url; // the mount point
    QString name;
    QString format;
    bool isInternal = false;
    bool isEjectable = false;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
    std::optional<double> readBytesPerSecond;
    std::optional<double> writeBytesPerSecond;
    std::optional<DiskHealth> health;

    bool operator==(const Disk&) const = default;
};

} // namespace Features::Disks
