#include "Features/Network/NetworkPaletteRows.h"

#include "Features/Network/VPNService.h"
#include "Shell/Palette/PaletteActionIDs.h"

namespace Features::Network {

QList<Shell::Action> NetworkPaletteRows::rows(const QList<VPNConnection>& connections, const Hooks& hooks)
{
    QList<Shell::Action> rows{Shell::ActionFields{
        .id = QString::fromLatin1(Shell::PaletteActionIDs::networkSpeedTest),
        .title = QStringLiteral("Open Speed Test"),
        .symbol = QStringLiteral("speedometer"),
        .group = QStringLiteral("Network"),
        .run = hooks.openSpeedTest,
        .keywords = {QStringLiteral("bandwidth"), QStringLiteral("download"), QStringLiteral("upload"),
                     QStringLiteral("mbps"), QStringLiteral("internet"), QStringLiteral("run"),
                     QStringLiteral("speed test")},
    }};
    for (const VPNConnection& connection : connections)
        rows.append(vpnRow(connection, hooks));
    return rows;
}

Shell::Action NetworkPaletteRows::vpnRow(const VPNConnection& connection, const Hooks& hooks)
{
    using Status = VPNConnection::Status;
    const bool connected = connection.status == Status::connected;
    std::optional<QString> requirement;
    if (connection.status == Status::connecting)
        requirement = QStringLiteral("Still connecting");
    else if (connection.status == Status::disconnecting)
        requirement = QStringLiteral("Still disconnecting");
    // Decided by the status as read now, whatever it is when run.
    const bool disconnects = connected || connection.status == Status::connecting;
    return Shell::ActionFields{
        .id = QStringLiteral("network.vpn.") + connection.serviceID,
        .title = (connected ? QStringLiteral("Disconnect VPN: ") : QStringLiteral("Connect VPN: ")) + connection.name,
        .symbol = connected ? QStringLiteral("lock.open") : QStringLiteral("lock"),
        .group = QStringLiteral("Network"),
        .run = [connection, disconnects, connect = hooks.connect, disconnect = hooks.disconnect] {
            if (disconnects && disconnect)
                disconnect(connection);
            else if (!disconnects && connect)
                connect(connection);
        },
        .subtitle = connected ? QStringLiteral("Connected") : QStringLiteral("Not connected"),
        .keywords = {QStringLiteral("vpn"), QStringLiteral("tunnel"), connection.name.toLower()},
        .requirement = requirement,
    };
}

std::unique_ptr<Shell::RefreshedRows> NetworkPaletteRows::source(VPNService& vpn, std::function<void()> openSpeedTest)
{
    return std::make_unique<Shell::RefreshedRows>(
        [&vpn, hooks = Hooks{
                   .openSpeedTest = std::move(openSpeedTest),
                   .connect = [&vpn](const VPNConnection& connection) { vpn.connect(connection); },
                   .disconnect = [&vpn](const VPNConnection& connection) { vpn.disconnect(connection); },
               }] { return rows(vpn.connections(), hooks); },
        [&vpn] { vpn.refresh(); },
        [&vpn](QObject* context, std::function<void()> arrived) {
            QObject::connect(&vpn, &VPNService::connectionsChanged, context, std::move(arrived));
        });
}

} // namespace Features::Network
