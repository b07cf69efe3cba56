#include "Features/Scripts/TunnelsPaletteSource.h"

#include "Features/Scripts/TunnelRows.h"

namespace Features::Scripts {

TunnelsPaletteSource::TunnelsPaletteSource(Servers::TunnelService& tunnels)
    : m_tunnels(tunnels)
{
}

Shell::PaletteSource::Rows TunnelsPaletteSource::rows(const Shell::PaletteOpening&)
{
    return TunnelRows::rows(m_tunnels);
}

} // namespace Features::Scripts
