#include "Features/Servers/Sharing/ShareCommand.h"

#include "Features/Servers/Sharing/ShareRelay.h"

namespace Features::Servers {

std::optional<QStringList> ShareCommand::arguments(int port, const ShareRelay& relay, const QString& knownHostsPath)
{
    if (port < 1 || port > 65535)
        return std::nullopt;
    if (knownHostsPath.contains(u'"') || knownHostsPath.contains(u'\n'))
        return std::nullopt;
    // The person's ssh configuration applies too: a relay is a stranger, so
    // no agent, no display and no local command reach it whatever it says.
    QStringList arguments{
        QStringLiteral("-T"),
        QStringLiteral("-a"),
        QStringLiteral("-x"),
        QStringLiteral("-o"),
        QStringLiteral("PermitLocalCommand=no"),
        QStringLiteral("-o"),
        QStringLiteral("ExitOnForwardFailure=yes"),
        QStringLiteral("-o"),
        QStringLiteral("BatchMode=yes"),
        QStringLiteral("-o"),
        QStringLiteral("ServerAliveInterval=15"),
        QStringLiteral("-o"),
        QStringLiteral("ServerAliveCountMax=3"),
        QStringLiteral("-o"),
        QStringLiteral("ConnectTimeout=10"),
        QStringLiteral("-o"),
        QStringLiteral("UserKnownHostsFile=\"%1\"").arg(knownHostsPath),
        QStringLiteral("-o"),
        QStringLiteral("GlobalKnownHostsFile=/dev/null"),
        QStringLiteral("-o"),
        QStringLiteral("StrictHostKeyChecking=accept-new"),
    };
    if (relay.provider == ShareProvider::anonymousRelay)
        arguments << QStringLiteral("-o") << QStringLiteral("PubkeyAuthentication=no");
    arguments << QStringLiteral("-R") << QStringLiteral("%1:localhost:%2").arg(relay.remotePort).arg(port);
    arguments << QStringLiteral("--") << relay.destination();
    return arguments;
}

} // namespace Features::Servers
