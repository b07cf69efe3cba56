#include "Features/Servers/TunnelCommand.h"

#include "Features/Servers/SSHServer.h"
#include "Features/Servers/ServerText.h"
#include "Features/Servers/Tunnel.h"

namespace Features::Servers {

QStringList TunnelCommand::arguments(const Tunnel& tunnel, const SSHServer& server, const QString& home)
{
    QStringList arguments{
        QStringLiteral("-N"), QStringLiteral("-T"),
        QStringLiteral("-o"), QStringLiteral("ExitOnForwardFailure=yes"),
        QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
        QStringLiteral("-o"), QStringLiteral("ServerAliveInterval=15"),
        QStringLiteral("-o"), QStringLiteral("ServerAliveCountMax=3"),
        QStringLiteral("-o"), QStringLiteral("ConnectTimeout=10"),
        QStringLiteral("-v"),
    };
    if (server.port && SSHServer::isPortInRange(*server.port) && *server.port != 22)
        arguments << QStringLiteral("-p") << QString::number(*server.port);
    if (server.identityFile && !ServerText::isBlank(*server.identityFile))
        arguments << QStringLiteral("-i")
                  << ServerText::expandingHome(ServerText::trimmed(*server.identityFile), home);
    if (server.jumpHost && !ServerText::isBlank(*server.jumpHost))
        arguments << QStringLiteral("-J") << ServerText::trimmed(*server.jumpHost);
    const QString target = forwardHost(tunnel.targetHost);
    switch (tunnel.kind) {
    case Tunnel::Kind::local:
        arguments << QStringLiteral("-L")
                  << QStringLiteral("127.0.0.1:%1:%2:%3").arg(tunnel.localPort).arg(target).arg(tunnel.remotePort);
        break;
    case Tunnel::Kind::remote:
        arguments << QStringLiteral("-R")
                  << QStringLiteral("%1:%2:%3").arg(tunnel.remotePort).arg(target).arg(tunnel.localPort);
        break;
    case Tunnel::Kind::dynamic:
        arguments << QStringLiteral("-D") << QStringLiteral("127.0.0.1:%1").arg(tunnel.localPort);
        break;
    }
    QString destination = ServerText::trimmed(server.host);
    if (server.user && !ServerText::isBlank(*server.user))
        destination = ServerText::trimmed(*server.user) + u'@' + destination;
    arguments << QStringLiteral("--") << destination;
    return arguments;
}

QString TunnelCommand::forwardHost(const QString& host)
{
    if (host.contains(u':') && !host.startsWith(u'['))
        return u'[' + host + u']';
    return host;
}

} // namespace Features::Servers
