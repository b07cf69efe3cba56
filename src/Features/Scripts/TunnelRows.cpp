#include "Features/Scripts/TunnelRows.h"

namespace Features::Scripts {

bool TunnelRows::isActive(Servers::TunnelState::Kind kind)
{
    return kind == Servers::TunnelState::Kind::up || kind == Servers::TunnelState::Kind::retrying
           || kind == Servers::TunnelState::Kind::connecting;
}

QList<Shell::Action> TunnelRows::rows(const QList<Servers::Tunnel>& tunnels, const IsActive& isActive, Toggle toggle)
{
    QList<Shell::Action> rows;
    for (const Servers::Tunnel& tunnel : tunnels) {
        const bool active = isActive(tunnel.id);
        rows.append(Shell::Action({
            .id = QStringLiteral("tunnel.") + tunnel.id.toString(QUuid::WithoutBraces).toUpper(),
            .title = (active ? QStringLiteral("Stop the ") : QStringLiteral("Start the ")) + tunnel.name
                     + QStringLiteral(" tunnel"),
            .symbol = active ? QStringLiteral("point.3.filled.connected.trianglepath.dotted")
                             : QStringLiteral("point.3.connected.trianglepath.dotted"),
            .group = QStringLiteral("Tunnels"),
            .run = [toggle, id = tunnel.id] { toggle(id); },
            .subtitle = tunnel.summary(),
            .keywords = {QStringLiteral("tunnel"), QStringLiteral("ssh"), QStringLiteral("forward"),
                         QStringLiteral("port forward"), tunnel.name.toLower()},
            .isSearchOnly = !active,
        }));
    }
    return rows;
}

} // namespace Features::Scripts
