#pragma once

#include "Shell/Palette/PaletteSource.h"
#include "Shell/Palette/RefreshedRows.h"

namespace Features::Ports {

class PortsService;

// The developer family at every opening: the ports the ports service holds,
// with a new reading started on its queue; ports that reading brings come
// as late rows.
class PortsPaletteSource : public Shell::PaletteSource {
public:
    PortsPaletteSource(PortsService& service, qint32 ownPid);

    Rows rows(const Shell::PaletteOpening&) override;
    void lateRows(const Shell::PaletteOpening&, Deliver deliver) override;

private:
    Shell::RefreshedRows m_rows;
};

} // namespace Features::Ports
