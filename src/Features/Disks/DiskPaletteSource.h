#pragma once

#include "Shell/Palette/PaletteSource.h"
#include "Shell/Palette/RefreshedRows.h"

namespace Features::Disks {

class DiskService;

// The disks family at every opening: the volumes the disk service last
// listed, with a new sample started on its queue, so a hung mount never
// holds up the palette; volumes that sample brings come as late rows.
class DiskPaletteSource : public Shell::PaletteSource {
public:
    explicit DiskPaletteSource(DiskService& service);

    Rows rows(const Shell::PaletteOpening&) override;
    void lateRows(const Shell::PaletteOpening&, Deliver deliver) override;

private:
    Shell::RefreshedRows m_rows;
};

} // namespace Features::Disks
