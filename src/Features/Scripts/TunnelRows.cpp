#include "Features/Scripts/TunnelRows.h"

#include "Features/Servers/TunnelService.h"

namespace Features::Scripts {

QList<Shell::Action> TunnelRows::rows(Servers::TunnelService& tunnels)
{
    QList<Shell::Action> rows;
    for (const Servers::Tunnel& tunnel : tunnels.tunnels()) {
        const Servers::TunnelState::Kind kind = tunnels.state(tunnel.id).kind;
        const bool active = kind == Servers::TunnelState::Kind::up || kind == Servers::TunnelState::Kind::retrying
                            || kind == Servers::TunnelState::Kind::connecting;
        rows.append(Shell::Action({
            .id = QStringLiteral("tunnel.") + tunnel.id.toString(QUuid::WithoutBraces).toUpper(),
            .title = (active ? QStringLiteral("Stop the ") : QStringLiteral("Start the ")) + tunnel.name
                     + QStringLiteral(" tunnel"),
            .symbol = active ? QStringLiteral("point.3.filled.connected.trianglepath.dotted")
                             : QStringLiteral("point.3.connected.trianglepath.dotted"),
            .group = QStringLiteral("Tunnels"),
            .run = [&tunnels, id = tunnel.id] { tunnels.toggle(id); },
            .subtitle = tunnel.summary(),
            .keywords = {QStringLiteral("tunnel"), QStringLiteral("ssh"), QStringLiteral("forward"),
                         QStringLiteral("port forward"), tunnel.name.toLower()},
            .isSearchOnly = !active,
        }));
    }
    return rows;
}

} // namespace Features::Scripts
