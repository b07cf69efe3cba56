#include "Features/Scripts/TunnelsPaletteSource.h"

#include "Features/Scripts/TunnelRows.h"
#include "Features/Servers/TunnelService.h"

namespace Features::Scripts {

TunnelsPaletteSource::TunnelsPaletteSource(Servers::TunnelService& tunnels)
    : m_tunnels(tunnels)
{
}

Shell::PaletteSource::Rows TunnelsPaletteSource::rows(const Shell::PaletteOpening&)
{
    return TunnelRows::rows(
        m_tunnels.tunnels(),
        [&tunnels = m_tunnels](const QUuid& id) { return TunnelRows::isActive(tunnels.state(id).kind); },
        [&tunnels = m_tunnels](const QUuid& id) { tunnels.toggle(id); });
}

} // namespace Features::Scripts
