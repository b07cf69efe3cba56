#include "Features/Network/NetworkPaletteSource.h"

#include "Features/Network/VPNService.h"

namespace Features::Network {

NetworkPaletteSource::NetworkPaletteSource(VPNService& vpn, std::function<void()> openSpeedTest)
    : m_rows(
          [&vpn, hooks = NetworkPaletteRows::Hooks{
                     .openSpeedTest = std::move(openSpeedTest),
                     .connect = [&vpn](const VPNConnection& connection) { vpn.connect(connection); },
                     .disconnect = [&vpn](const VPNConnection& connection) { vpn.disconnect(connection); },
                 }] { return NetworkPaletteRows::rows(vpn.connections(), hooks); },
          [&vpn] { vpn.refresh(); })
{
    QObject::connect(&vpn, &VPNService::connectionsChanged, m_rows.receiver(), [this] { m_rows.readingArrived(); });
}

Shell::PaletteSource::Rows NetworkPaletteSource::rows(const Shell::PaletteOpening&)
{
    return m_rows.opened();
}

void NetworkPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    m_rows.awaitReading(std::move(deliver));
}

} // namespace Features::Network
