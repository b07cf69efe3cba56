#pragma once

#include "Features/Disks/Disk.h"
#include "Platform/Storage/MountedVolumes.h"

#include <QList>

namespace Features::Disks {

// The mounted volumes a person would call disks, with capacities and flags
// but no throughput or health. Blocking: call it off the GUI thread.
class VolumeReader {
public:
    // Leaves out what cannot be described, fills in names and formats, and
    // sorts internal volumes first, each group by name ignoring case.
    static QList<Disk> disksFrom(const QList<Platform::MountedVolumes::Volume>& volumes);
};

} // namespace Features::Disks
