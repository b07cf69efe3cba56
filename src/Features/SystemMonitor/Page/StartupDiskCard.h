#pragma once

#include "Features/Disks/Disk.h"
#include "Features/Disks/DiskHealth.h"
#include "Features/SystemMonitor/Page/SystemCardFace.h"

#include <optional>

namespace Features::SystemMonitor {

// The System page's startup disk card: free space, how full it is, and the
// drive's health as badge.
class StartupDiskCard {
public:
    struct Readings {
        std::optional<Disks::Disk> startupDisk;
        std::optional<Disks::DiskHealth> diskHealth;
    };

    static SystemCardFace face(const Readings& readings);
    // used / total, capped at 1; 0 below one byte of total.
    static double usedFraction(const Disks::Disk& disk);
};

} // namespace Features::SystemMonitor
