#include "Features/Servers/RecoveryWatch.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Network/Fake/FakeNetworkRoutes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using Features::Servers::RecoveryWatch;
using Features::Servers::SSHServer;
using Features::Servers::Tunnel;
using Features::Servers::TunnelService;

// A wake, or a route out coming back, brings a waiting retry forward; the
// routes are read only while something waits.
TEST(RecoveryWatch, AWakeOrANewRouteRetriesWhatWaits)
{
    QTemporaryDir folder;
    ManualGatheringClock clock;
    SSHServer server = SSHServer::blank();
    server.host = QStringLiteral("gw");
    int started = 0;
    QList<FakeTunnelProcess*> processes;
    TunnelService tunnels(TunnelService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [&](const QString&, const QStringList& arguments)
            -> std::unique_ptr<Features::Servers::TunnelProcess> {
            ++started;
            auto process = std::make_unique<FakeTunnelProcess>(100 + started, arguments);
            processes.append(process.get());
            return process;
        },
        .serverLookup = [&](const QUuid&) { return std::optional(server); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [](qint64) { return false; },
        .endLeftover = [](const Features::Servers::RecordedProcess&) { return false; },
    });
    Platform::Fake::FakeSleepWatcher sleep;
    Platform::Fake::FakeNetworkRoutes routes;
    RecoveryWatch watch(tunnels, sleep, routes);
    sleep.wake();
    EXPECT_FALSE(watch.isPolling());

    const Tunnel tunnel{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("db"),
                        .kind = Tunnel::Kind::local, .localPort = 15432, .targetHost = QStringLiteral("db"),
                        .remotePort = 5432};
    tunnels.save(tunnel);
    tunnels.start(tunnel.id);
    EXPECT_FALSE(watch.isPolling());
    const auto dropConnection = [&] {
        processes.last()->finish("ssh: connect to host gw port 22: Network is unreachable\n");
        QCoreApplication::processEvents();
    };
    dropConnection();
    EXPECT_TRUE(watch.isPolling());

    sleep.wake();
    clock.advance(0.5);
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(watch.isPolling());

    dropConnection();
    watch.checkRoute(); // still no route
    clock.advance(0.5);
    EXPECT_EQ(started, 2);
    routes.route = Platform::DefaultRoute{QStringLiteral("eth0"), QStringLiteral("192.0.2.1")};
    watch.checkRoute();
    clock.advance(0.5);
    EXPECT_EQ(started, 3);

    tunnels.stop(tunnel.id);
    sleep.wake();
    clock.advance(60);
    EXPECT_EQ(started, 3);
    EXPECT_FALSE(watch.isPolling());
}
