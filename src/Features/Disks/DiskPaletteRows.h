#pragma once

#include "Features/Disks/Disk.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/RefreshedRows.h"

#include <QList>

#include <functional>
#include <memory>

namespace Features::Disks {

class DiskService;

// The palette's disks family: one row per mounted volume that can be
// ejected, which ejects the volume as it was when the rows were made.
class DiskPaletteRows {
public:
    static QList<Shell::Action> rows(const QList<Disk>& disks, const std::function<void(const Disk&)>& eject);

    // The family at every opening: the volumes the service last sampled,
    // with a sample started on its queue, so a hung mount never holds up
    // the palette; volumes it brings come as late rows.
    static std::unique_ptr<Shell::RefreshedRows> source(DiskService& service);
};

} // namespace Features::Disks
