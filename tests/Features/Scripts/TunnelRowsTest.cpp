#include "Features/Scripts/TunnelRows.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/TunnelService.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

using Features::Scripts::TunnelRows;
using Features::Servers::Tunnel;
using Features::Servers::TunnelService;

TEST(TunnelRows, ARowPerTunnelStartsOrStopsIt)
{
    StoreFolder folder(QStringLiteral("tunnels.json"));
    Features::Servers::SSHServer server = Features::Servers::SSHServer::blank();
    server.host = QStringLiteral("gw");
    ManualGatheringClock clock;
    TunnelService service(TunnelService::Environment{
        .directory = folder.path(),
        .home = QStringLiteral("/home/ada"),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [](const QString&, const QStringList& arguments)
            -> std::unique_ptr<Features::Servers::TunnelProcess> {
            return std::make_unique<FakeTunnelProcess>(4000, arguments);
        },
        .serverLookup = [&server](const QUuid&) { return std::optional(server); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [](qint64) { return false; },
        .endLeftover = [](const auto&) { return true; },
    });
    EXPECT_TRUE(TunnelRows::rows(service).isEmpty());

    const Tunnel tunnel{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("DB"),
                        .kind = Tunnel::Kind::local, .localPort = 15432, .targetHost = QStringLiteral("db"),
                        .remotePort = 5432};
    service.save(tunnel);
    const Shell::Action stopped = TunnelRows::rows(service).value(0, Shell::Action({}));
    EXPECT_EQ(stopped.id(), "tunnel." + tunnel.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(stopped.title(), u"Start the DB tunnel");
    EXPECT_TRUE(stopped.isSearchOnly());
    EXPECT_TRUE(stopped.keywords().contains(u"db"));

    stopped.run()(); // connecting: shown unasked, and stops it
    const Shell::Action connecting = TunnelRows::rows(service).value(0, Shell::Action({}));
    EXPECT_EQ(connecting.title(), u"Stop the DB tunnel");
    EXPECT_FALSE(connecting.isSearchOnly());
    connecting.run()();
    EXPECT_EQ(service.state(tunnel.id).kind, Features::Servers::TunnelState::Kind::stopped);
}
