#pragma once

#include "Features/Disks/Disk.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Disks {

// The palette's disks family: one row per mounted volume that can be
// ejected, which ejects the volume as it was when the rows were made.
class DiskPaletteRows {
public:
    static QList<Shell::Action> rows(const QList<Disk>& disks, const std::function<void(const Disk&)>& eject);
};

} // namespace Features::Disks
