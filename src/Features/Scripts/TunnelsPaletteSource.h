#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Servers {
class TunnelService;
}

namespace Features::Scripts {

// The launcher's tunnel step, read at every opening.
class TunnelsPaletteSource : public Shell::PaletteSource {
public:
    explicit TunnelsPaletteSource(Servers::TunnelService& tunnels);

    Rows rows(const Shell::PaletteOpening&) override;

private:
    Servers::TunnelService& m_tunnels;
};

} // namespace Features::Scripts
