#pragma once

#include "Features/Servers/SSHServer.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"

#include <QDateTime>
#include <QStringList>

// A tunnel service on real ssh processes, every tunnel through `server`,
// with the client options that make ssh trust a private sshd.
inline Features::Servers::TunnelService::Environment realSshTunnels(const QString& folder,
                                                                     const QStringList& clientOptions,
                                                                     const Features::Servers::SSHServer& server,
                                                                     Core::GatheringClock* clock)
{
    using Features::Servers::TunnelService;
    return TunnelService::Environment{
        .directory = folder,
        .home = folder,
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [clientOptions](const QString& executable, const QStringList& arguments) {
            return Features::Servers::SshTunnelProcess::start(executable, clientOptions + arguments);
        },
        .serverLookup = [server](const QUuid&) { return std::optional(server); },
        .clock = clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = TunnelService::isListeningOnLoopbackPort,
        .endLeftover = TunnelService::endLeftoverProcess,
    };
}
