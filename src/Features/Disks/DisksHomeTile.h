#pragma once

#include "Features/Disks/Disk.h"
#include "Shell/Panel/PanelTileState.h"

#include <QList>

namespace Features::Disks {

// The Disks tile of the panel's home grid: the free space of the first
// internal volume, else of the first volume.
class DisksHomeTile {
public:
    static Shell::PanelTileState state(const QList<Disk>& disks);
};

} // namespace Features::Disks
