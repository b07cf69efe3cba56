#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/RealSshTunnels.h"
#include "Support/LoopbackSockets.h"
#include "Support/SshSessionsRig.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Features::Servers;

namespace {

// Echoes every byte back on each connection, on threads of its own.
class EchoServer {
public:
    EchoServer()
    {
        m_socket = LoopbackSockets::listen(m_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client < 0)
                    return;
                std::thread([client] {
                    char buffer[4096];
                    ssize_t got = 0;
                    while ((got = ::recv(client, buffer, sizeof buffer, 0)) > 0)
                        ::send(client, buffer, size_t(got), MSG_NOSIGNAL);
                    ::close(client);
                }).detach();
            }
        });
    }
    ~EchoServer()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

void setTimeout(int socket)
{
    timeval timeout{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

QByteArray receive(int socket, qsizetype size)
{
    QByteArray got;
    char buffer[4096];
    while (got.size() < size) {
        const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        got.append(buffer, count);
    }
    return got;
}

// What comes back through a forward on this port.
QByteArray echoedThrough(quint16 port, const QByteArray& bytes)
{
    const int socket = LoopbackSockets::connect(port);
    if (socket < 0)
        return {};
    setTimeout(socket);
    ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    const QByteArray got = receive(socket, bytes.size());
    ::close(socket);
    return got;
}

// The same through a SOCKS 5 proxy to 127.0.0.1:target.
QByteArray echoedThroughSocks(quint16 proxy, quint16 target, const QByteArray& bytes)
{
    const int socket = LoopbackSockets::connect(proxy);
    if (socket < 0)
        return {};
    setTimeout(socket);
    ::send(socket, "\x05\x01\x00", 3, MSG_NOSIGNAL);
    if (receive(socket, 2) != QByteArray("\x05\x00", 2)) {
        ::close(socket);
        return {};
    }
    const char request[] = {5, 1, 0, 1, 127, 0, 0, 1, char(target >> 8), char(target & 0xff)};
    ::send(socket, request, sizeof request, MSG_NOSIGNAL);
    const QByteArray reply = receive(socket, 10);
    QByteArray got;
    if (reply.size() == 10 && reply.at(1) == 0) {
        ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        got = receive(socket, bytes.size());
    }
    ::close(socket);
    return got;
}

quint16 freePort()
{
    quint16 port = 0;
    ::close(LoopbackSockets::listen(port));
    return port;
}

// Tunnels over real ssh to the private sshd, time moved by hand.
struct SshdRig : SshSessionsRig {
    SSHServer server = SSHServer::blank();
    std::unique_ptr<TunnelService> service;

    SshdRig()
    {
        server.name = QStringLiteral("private");
        server.host = QStringLiteral("127.0.0.1");
        server.user = sshd.user();
        server.port = sshd.port();
        server.identityFile = sshd.userKey();
    }

    TunnelService& start()
    {
        TunnelService::Environment environment = realSshTunnels(folder.path(), sshd.clientOptions(), server, &clock);
        environment.now = [this] { return wallNow(); };
        service = std::make_unique<TunnelService>(std::move(environment));
        return *service;
    }

    Tunnel add(Tunnel::Kind kind, quint16 localPort, quint16 remotePort, bool atLaunch = false)
    {
        const Tunnel tunnel{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("t"),
                            .kind = kind, .localPort = localPort, .targetHost = QStringLiteral("127.0.0.1"),
                            .remotePort = remotePort, .startsAtLaunch = atLaunch};
        service->save(tunnel);
        return tunnel;
    }

    bool isUp(const Tunnel& tunnel) const { return service->state(tunnel.id).kind == TunnelState::Kind::up; }
};

} // namespace

TEST(TunnelsOverSsh, LocalRemoteAndSocksForwardsCarryBytes)
{
    SshdRig rig;
    START_SSHD(rig);
    EchoServer echo;
    TunnelService& service = rig.start();
    const Tunnel local = rig.add(Tunnel::Kind::local, freePort(), echo.port());
    const Tunnel remote = rig.add(Tunnel::Kind::remote, echo.port(), freePort());
    const Tunnel socks = rig.add(Tunnel::Kind::dynamic, freePort(), 0);
    for (const Tunnel& tunnel : {local, remote, socks})
        service.start(tunnel.id);
    ASSERT_TRUE(rig.waitFor([&] { return rig.isUp(local) && rig.isUp(remote) && rig.isUp(socks); }))
        << service.state(local.id).message.toStdString() << service.state(remote.id).message.toStdString();

    const QByteArray bytes = QByteArray("through the tunnel ").repeated(200);
    EXPECT_EQ(echoedThrough(quint16(local.localPort), bytes), bytes);
    EXPECT_EQ(echoedThrough(quint16(remote.remotePort), bytes), bytes);
    EXPECT_EQ(echoedThroughSocks(quint16(socks.localPort), echo.port(), bytes), bytes);
    service.stopAll();
    EXPECT_FALSE(TunnelService::isListeningOnLoopbackPort(local.localPort));
}

TEST(TunnelsOverSsh, ALostServerIsRetriedAfterOneTwoAndFiveSeconds)
{
    SshdRig rig;
    START_SSHD(rig);
    EchoServer echo;
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add(Tunnel::Kind::local, freePort(), echo.port());
    QList<qint64> waits;
    QObject::connect(&service, &TunnelService::statesChanged, [&] {
        const TunnelState state = service.state(tunnel.id);
        if (state.kind == TunnelState::Kind::retrying && (waits.isEmpty() || waits.size() < 3))
            waits.append(qint64(std::llround(rig.wallNow().msecsTo(state.at) / 1000.0)));
    });
    service.start(tunnel.id);
    ASSERT_TRUE(rig.waitFor([&] { return rig.isUp(tunnel); }));
    rig.sshd.stop();
    ASSERT_TRUE(rig.waitFor([&] { return waits.size() >= 3; }, 30000)) << waits.size();
    EXPECT_EQ(waits.mid(0, 3), (QList<qint64>{1, 2, 5}));
    EXPECT_EQ(service.state(tunnel.id).kind, TunnelState::Kind::retrying);
    service.stopAll();
}

TEST(TunnelsOverSsh, AKeyTheServerRefusesStopsWithThePermissionSentence)
{
    SshdRig rig;
    START_SSHD(rig);
    rig.server.identityFile = rig.sshd.strangerKey();
    TunnelService& service = rig.start();
    const Tunnel tunnel = rig.add(Tunnel::Kind::local, freePort(), 9);
    service.start(tunnel.id);
    ASSERT_TRUE(rig.waitFor([&] { return service.state(tunnel.id).kind == TunnelState::Kind::failed; }));
    EXPECT_EQ(service.state(tunnel.id).message,
              u"Permission denied. Tunnels use keys or the agent; a host that asks for a password cannot run in the "
              "background.");
}

// The first launch runs in a child test program that is killed outright;
// its ssh lives on until the next launch's startAutomatic ends it.
TEST(TunnelsOverSsh, TheNextLaunchEndsWhatAKilledOneLeftRunning)
{
    if (qEnvironmentVariableIsSet("TESSARY_TUNNEL_HELPER"))
        GTEST_SKIP() << "Running as the helper";
    SshdRig rig;
    START_SSHD(rig);
    EchoServer echo;
    rig.start();
    const Tunnel tunnel = rig.add(Tunnel::Kind::local, freePort(), echo.port(), true);

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_TUNNEL_HELPER"), rig.folder.path());
    environment.insert(QStringLiteral("TESSARY_TUNNEL_HELPER_SSH"),
                       QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(rig.sshd.port())
                           .arg(rig.sshd.user(), rig.sshd.userKey(), rig.sshd.clientOptions().join(u' '))
                           .arg(rig.server.id.toString()));
    helper.setProcessEnvironment(environment);
    helper.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TunnelsOverSshChild.RunsTheTunnelsMarkedForLaunch")});
    const QString upMark = rig.folder.filePath(QStringLiteral("up"));
    ASSERT_TRUE(rig.waitFor([&] { return QFile::exists(upMark); }, 20000));
    ::kill(pid_t(helper.processId()), SIGKILL);
    helper.waitForFinished();

    const auto records = Core::JsonRecords::decodeList<RecordedProcess>(
        StoreFolder::read(rig.folder.filePath(QStringLiteral("tunnels.pids.json"))));
    ASSERT_TRUE(records && records->size() == 1);
    const qint32 leftover = records->first().pid;
    EXPECT_EQ(::kill(leftover, 0), 0);
    EXPECT_EQ(echoedThrough(quint16(tunnel.localPort), "still here"), "still here");

    TunnelService& service = rig.start();
    service.startAutomatic();
    ASSERT_TRUE(rig.waitFor([&] { return ::kill(leftover, 0) != 0; }, 5000));
    ASSERT_TRUE(rig.waitFor([&] { return rig.isUp(tunnel); })) << service.state(tunnel.id).message.toStdString();
    EXPECT_EQ(echoedThrough(quint16(tunnel.localPort), "new one"), "new one");
    service.stopAll();
}

// Only as the child of the test above: starts the tunnels marked for launch
// and waits to be killed.
TEST(TunnelsOverSshChild, RunsTheTunnelsMarkedForLaunch)
{
    const QString folder = qEnvironmentVariable("TESSARY_TUNNEL_HELPER");
    if (folder.isEmpty())
        GTEST_SKIP() << "Only run by TunnelsOverSsh.TheNextLaunchEndsWhatAKilledOneLeftRunning";
    const QStringList ssh = qEnvironmentVariable("TESSARY_TUNNEL_HELPER_SSH").split(u' ');
    ASSERT_EQ(ssh.size(), 6);
    SSHServer server = SSHServer::blank();
    server.id = QUuid::fromString(ssh[5]);
    server.host = QStringLiteral("127.0.0.1");
    server.port = ssh[0].toInt();
    server.user = ssh[1];
    server.identityFile = ssh[2];
    ManualGatheringClock clock;
    TunnelService service(realSshTunnels(folder, {ssh[3], ssh[4]}, server, &clock));
    service.startAutomatic();
    const QUuid id = service.tunnels().first().id;
    while (service.state(id).kind != TunnelState::Kind::up) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.advance(0.02);
        QThread::msleep(5);
    }
    StoreFolder::write(folder + QStringLiteral("/up"), "up");
    for (;;)
        QThread::sleep(1);
}
