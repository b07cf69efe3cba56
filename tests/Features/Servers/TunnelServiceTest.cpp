#include "Features/Servers/TunnelService.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Core/Settings/JsonRecords.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTimeZone>

#include <sys/stat.h>

using Features::Servers::RecordedProcess;
using Features::Servers::SSHServer;
using Features::Servers::Tunnel;
using Features::Servers::TunnelService;
using Features::Servers::TunnelState;

namespace {

// A service over its own folder with fake ssh processes, a fake loopback and
// time moved by hand.
struct TunnelRig : StoreFolder {
    TunnelRig() : StoreFolder(QStringLiteral("tunnels.json"))
    {
        server.name = QStringLiteral("gateway");
        server.host = QStringLiteral("gw");
    }

    SSHServer server = SSHServer::blank();
    bool serverListed = true;
    ManualGatheringClock clock;
    QSet<qint64> listening;
    bool startFails = false;
    QList<QPointer<FakeTunnelProcess>> processes;
    QList<RecordedProcess> endedLeftovers;
    std::unique_ptr<TunnelService> service;

    QDateTime wallNow() const
    {
        return QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(clock.now() * 1000));
    }

    TunnelService& start()
    {
        service = std::make_unique<TunnelService>(TunnelService::Environment{
            .directory = path(),
            .home = QStringLiteral("/home/ada"),
            .executable = QStringLiteral("/usr/bin/ssh"),
            .startProcess = [this](const QString&, const QStringList& arguments)
                -> std::unique_ptr<Features::Servers::TunnelProcess> {
                if (startFails)
                    return nullptr;
                auto process = std::make_unique<FakeTunnelProcess>(4000 + int(processes.size()), arguments);
                processes.append(process.get());
                return process;
            },
            .serverLookup = [this](const QUuid& id) -> std::optional<SSHServer> {
                return serverListed && id == server.id ? std::optional(server) : std::nullopt;
            },
            .clock = &clock,
            .now = [this] { return wallNow(); },
            .isListening = [this](qint64 port) { return listening.contains(port); },
            .endLeftover = [this](const RecordedProcess& record) {
                endedLeftovers.append(record);
                return true;
            },
        });
        return *service;
    }

    Tunnel add(Tunnel::Kind kind = Tunnel::Kind::local, bool atLaunch = false)
    {
        Tunnel tunnel{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("db"), .kind = kind,
                      .localPort = 15432, .targetHost = QStringLiteral("db"), .remotePort = 5432,
                      .startsAtLaunch = atLaunch};
        service->save(tunnel);
        return tunnel;
    }

    FakeTunnelProcess& last() { return *processes.last(); }
    TunnelState::Kind kind(const Tunnel& tunnel) const { return service->state(tunnel.id).kind; }

    // The process ends with these words; its end reaches the service.
    void end(const QByteArray& words)
    {
        last().finish(words);
        QCoreApplication::processEvents();
    }
};

const QByteArray refused = "ssh: connect to host gw port 22: Connection refused\n";

} // namespace

TEST(TunnelService, ALocalForwardIsUpOnceItsPortAnswers)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add();
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::stopped); // saving does not start
    service.start(tunnel.id);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::connecting);
    EXPECT_EQ(rig.last().launchedWith.last(), u"gw");
    EXPECT_TRUE(service.isWatchingForRecovery());
    rig.clock.advance(0.9);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::connecting);
    rig.listening.insert(15432);
    rig.clock.advance(0.3);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::up);
    EXPECT_LE(std::abs(service.state(tunnel.id).at.msecsTo(rig.wallNow())), 1);
    rig.clock.advance(5);
    EXPECT_EQ(rig.clock.pendingTimers(), 0); // the up-check stopped

    // A port already taken fails before any ssh starts, retries included.
    service.stop(tunnel.id);
    const int started = int(rig.processes.size());
    service.start(tunnel.id);
    EXPECT_EQ(service.state(tunnel.id),
              TunnelState::failed(QStringLiteral("Port 15432 on this computer is already in use.")));
    EXPECT_EQ(rig.processes.size(), started);
    EXPECT_FALSE(service.isWatchingForRecovery());
}

TEST(TunnelService, ARemoteForwardIsUpWhenSshConfirmsIt)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    rig.listening.insert(15432); // nothing here is checked for a remote forward
    const Tunnel tunnel = rig.add(Tunnel::Kind::remote);
    service.start(tunnel.id);
    rig.last().write("debug1: Authentication succeeded\n");
    QCoreApplication::processEvents();
    rig.clock.advance(10);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::connecting);
    rig.last().write("debug1: remote forward ");
    rig.last().write("success for: listen 5432, connect db:15432\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::up);
}

TEST(TunnelService, NetworkFailuresWaitLongerEachTimeUntilAMinuteUp)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add();
    service.start(tunnel.id);
    QList<int> waits;
    for (int i = 0; i < 7; ++i) {
        const QDateTime endedAt = rig.wallNow();
        rig.end(refused);
        const TunnelState state = service.state(tunnel.id);
        ASSERT_EQ(state.kind, TunnelState::Kind::retrying);
        EXPECT_EQ(state.message, u"ssh: connect to host gw port 22: Connection refused");
        waits << int(endedAt.secsTo(state.at));
        const int before = int(rig.processes.size());
        rig.clock.advance(waits.last() - 0.01);
        EXPECT_EQ(rig.processes.size(), before);
        rig.clock.advance(0.01);
        EXPECT_EQ(rig.processes.size(), before + 1);
    }
    EXPECT_EQ(waits, (QList<int>{1, 2, 5, 10, 30, 30, 30}));

    // Up for 30 s carries the sequence on; up for 90 s starts it again.
    rig.listening.insert(15432);
    rig.clock.advance(0.3);
    rig.clock.advance(30);
    rig.listening.clear();
    rig.end(refused);
    EXPECT_EQ(rig.wallNow().secsTo(service.state(tunnel.id).at), 30);
    rig.clock.advance(30);
    rig.listening.insert(15432);
    rig.clock.advance(0.3);
    rig.clock.advance(90);
    rig.listening.clear();
    rig.end(refused);
    EXPECT_EQ(rig.wallNow().secsTo(service.state(tunnel.id).at), 1);
}

TEST(TunnelService, OtherFailuresStopForGoodWithTheirSentence)
{
    struct Case {
        QByteArray output;
        QString text;
    };
    const QList<Case> cases{
        {"Permission denied (publickey).\n", "Permission denied. Tunnels use keys or the agent; a host that asks for a "
                                             "password cannot run in the background."},
        {"Host key verification failed.\n", "The server's key is not trusted yet. Connect once in a terminal to accept it."},
        {"WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!\n", "The server's key has changed since it was last seen. "
                                                                "Check with whoever runs it before trusting it."},
        {"Error: remote port forwarding failed for listen port 80\n", "The port is already in use."},
        {"Bad configuration option: x\n", "Bad configuration option: x"},
    };
    for (const Case& c : cases) {
        TunnelRig rig;
        TunnelService& service = rig.start();
        const Tunnel tunnel = rig.add();
        service.start(tunnel.id);
        rig.end(c.output);
        EXPECT_EQ(service.state(tunnel.id), TunnelState::failed(c.text));
        EXPECT_FALSE(service.isWatchingForRecovery());
        rig.clock.advance(60);
        EXPECT_EQ(rig.processes.size(), 1);
    }
}

TEST(TunnelService, StopsAndTogglesLeaveNothingBehind)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add();

    // A retry waiting is cancelled by the switch.
    service.toggle(tunnel.id);
    rig.end(refused);
    ASSERT_EQ(rig.kind(tunnel), TunnelState::Kind::retrying);
    service.toggle(tunnel.id);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::stopped);
    rig.clock.advance(60);
    EXPECT_EQ(rig.processes.size(), 1);

    // Start then stop at once: the first process's late end changes nothing.
    service.toggle(tunnel.id);
    rig.last().endsOnTerminate = false;
    service.toggle(tunnel.id);
    EXPECT_TRUE(rig.last().terminated);
    rig.end(refused);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::stopped);

    // A process that cannot start keeps its run; its toggle starts it again.
    rig.startFails = true;
    service.start(tunnel.id);
    EXPECT_EQ(service.state(tunnel.id), TunnelState::failed(QStringLiteral("ssh could not be started.")));
    rig.startFails = false;
    service.toggle(tunnel.id);
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::connecting);

    // A server gone from the list: at start, and when a retry fires.
    rig.end(refused);
    rig.serverListed = false;
    rig.clock.advance(2);
    EXPECT_EQ(service.state(tunnel.id), TunnelState::failed(QStringLiteral("Its server is no longer in the list.")));
    service.start(tunnel.id);
    EXPECT_EQ(service.state(tunnel.id), TunnelState::failed(QStringLiteral("Its server is no longer in the list.")));
    EXPECT_FALSE(service.isWatchingForRecovery());
}

TEST(TunnelService, AWakeOrTheNetworkBringsRetriesForward)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add();
    service.start(tunnel.id);
    for (int i = 0; i < 5; ++i) {
        rig.end(refused);
        rig.clock.advance(service.state(tunnel.id).at.toSecsSinceEpoch() - rig.wallNow().toSecsSinceEpoch());
    }
    rig.end(refused); // waits 30 s now
    const TunnelState waiting = service.state(tunnel.id);
    EXPECT_TRUE(service.hasWaitingRetries());
    service.retryWaitingNow();
    EXPECT_EQ(service.state(tunnel.id), waiting); // the shown instant stays
    const int before = int(rig.processes.size());
    rig.clock.advance(0.5);
    EXPECT_EQ(rig.processes.size(), before + 1);
    EXPECT_FALSE(service.hasWaitingRetries());
}

TEST(TunnelService, SavingAnActiveTunnelRestartsItAfterTheOldSshEnds)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    Tunnel tunnel = rig.add();
    service.start(tunnel.id);
    FakeTunnelProcess* old = &rig.last();
    old->endsOnTerminate = false;
    tunnel.remotePort = 6543;
    service.save(tunnel);
    EXPECT_TRUE(old->terminated);
    rig.clock.advance(1);
    EXPECT_EQ(rig.processes.size(), 1); // the old one still runs
    old->finish({});
    QCoreApplication::processEvents();
    rig.clock.advance(0.1);
    ASSERT_EQ(rig.processes.size(), 2);
    EXPECT_TRUE(rig.last().launchedWith.contains(u"127.0.0.1:15432:db:6543"));

    // One that ignores SIGTERM is replaced after 3 s anyway.
    rig.last().endsOnTerminate = false;
    service.save(tunnel);
    rig.clock.advance(2.9);
    EXPECT_EQ(rig.processes.size(), 2);
    rig.clock.advance(0.2);
    EXPECT_EQ(rig.processes.size(), 3);

    // A failed tunnel saved is not started; one with a problem is not saved.
    Tunnel broken = tunnel;
    broken.name = QStringLiteral(" ");
    service.save(broken);
    EXPECT_EQ(service.tunnels().first().name, u"db");
}

TEST(TunnelService, KeepsItsListAndSetsAnUnreadableOneAside)
{
    TunnelRig rig;
    rig.plant(R"([{"id":"7E1F1C39-1D8B-4A54-9D0B-3D5D7A0C7A11","serverID":"7E1F1C39-1D8B-4A54-9D0B-3D5D7A0C7A12",)"
              R"("name":"db","kind":"local","localPort":15432,"targetHost":"db","remotePort":5432}])");
    TunnelService& service = rig.start();
    EXPECT_TRUE(service.tunnels().isEmpty());
    EXPECT_EQ(rig.names().size(), 1);
    EXPECT_TRUE(rig.names().first().startsWith(u"tunnels.json.corrupt-"));
    const Tunnel tunnel = rig.add(Tunnel::Kind::local, true);
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(rig.file()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    rig.add(Tunnel::Kind::dynamic);
    rig.start();
    ASSERT_EQ(rig.service->tunnels().size(), 2);
    EXPECT_EQ(rig.service->tunnels().first(), tunnel);
    rig.service->deleteTunnels(rig.server.id);
    EXPECT_TRUE(rig.service->tunnels().isEmpty());
}

TEST(TunnelService, RecordsItsSshProcessesForTheNextLaunch)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add(Tunnel::Kind::local, true);
    service.start(tunnel.id);
    const QList<RecordedProcess> recorded = *Core::JsonRecords::decodeList<RecordedProcess>(
        StoreFolder::read(service.pidFilePath()));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.first().pid, rig.last().pid());
    EXPECT_EQ(recorded.first().arguments, rig.last().launchedWith);
    service.stop(tunnel.id);
    EXPECT_FALSE(QFileInfo::exists(service.pidFilePath()));

    // A crash leaves the file; the next launch ends what it names before starting.
    StoreFolder::write(service.pidFilePath(), R"([{"pid":123,"arguments":["-N"]}])");
    rig.start().startAutomatic();
    EXPECT_EQ(rig.endedLeftovers, (QList<RecordedProcess>{{123, {QStringLiteral("-N")}}}));
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::connecting);

    // An unreadable file is only removed.
    rig.service->stopAll();
    StoreFolder::write(rig.service->pidFilePath(), "{broken");
    rig.endedLeftovers.clear();
    rig.service->sweepOrphans();
    EXPECT_TRUE(rig.endedLeftovers.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(rig.service->pidFilePath()));
}

TEST(TunnelService, StopAllWaitsASecondAtMostForSshThatIgnoresTheSignal)
{
    TunnelRig rig;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add();
    service.start(tunnel.id);
    rig.last().endsOnTerminate = false;
    QElapsedTimer took;
    took.start();
    service.stopAll();
    EXPECT_GE(took.elapsed(), 950);
    EXPECT_LT(took.elapsed(), 1500);
    EXPECT_TRUE(rig.processes.last().isNull()); // dropped, and with it killed
    EXPECT_FALSE(QFileInfo::exists(service.pidFilePath()));
    EXPECT_EQ(rig.kind(tunnel), TunnelState::Kind::stopped);
}

TEST(RecordedProcess, MatchesOnlyThatSshWithThoseArguments)
{
    const RecordedProcess record{7, {QStringLiteral("-N"), QStringLiteral("gw")}};
    EXPECT_TRUE(record.matches({QStringLiteral("/usr/bin/ssh"), QStringLiteral("-N"), QStringLiteral("gw")}));
    EXPECT_TRUE(record.matches({QStringLiteral("ssh"), QStringLiteral("-N"), QStringLiteral("gw")}));
    EXPECT_FALSE(record.matches({QStringLiteral("/usr/bin/sshd"), QStringLiteral("-N"), QStringLiteral("gw")}));
    EXPECT_FALSE(record.matches({QStringLiteral("ssh"), QStringLiteral("-N")}));
    EXPECT_FALSE(record.matches({QStringLiteral("ssh"), QStringLiteral("-N"), QStringLiteral("other")}));
}
