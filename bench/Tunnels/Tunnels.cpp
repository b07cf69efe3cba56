// Tunnels against a private sshd on 127.0.0.1: 50 local forwards from start
// to up through the tunnel service (its 0.3 s up-check) beside bare
// `ssh -N -L` processes polled by a connect loop every 10 ms; and a 5,000
// host configuration in 20 included files imported beside one
// `ssh -G host5000` over the same files.
#include "Base/Process/ChildProcess.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Servers/SSHConfigImporter.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/RealSshTunnels.h"
#include "Support/LoopbackSockets.h"
#include "Support/PrivateSshd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <unistd.h>

using namespace Features::Servers;

namespace {

constexpr int tunnelCount = 50;

PrivateSshd& sshd()
{
    static PrivateSshd server;
    static const bool started = server.start();
    (void)started;
    return server;
}

QList<quint16> freePorts(int count)
{
    QList<int> sockets;
    QList<quint16> ports;
    for (int i = 0; i < count; ++i) {
        quint16 port = 0;
        sockets << LoopbackSockets::listen(port);
        ports << port;
    }
    for (int socket : sockets)
        ::close(socket);
    return ports;
}

QStringList clientArguments(quint16 localPort, quint16 targetPort)
{
    PrivateSshd& server = sshd();
    return server.clientOptions()
           + QStringList{QStringLiteral("-N"), QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
                         QStringLiteral("-p"), QString::number(server.port()), QStringLiteral("-i"), server.userKey(),
                         QStringLiteral("-L"), QStringLiteral("127.0.0.1:%1:127.0.0.1:%2").arg(localPort).arg(targetPort),
                         QStringLiteral("--"), server.user() + QStringLiteral("@127.0.0.1")};
}

void FiftyTunnelsThroughTheService(benchmark::State& state)
{
    if (!sshd().failure().isEmpty()) {
        state.SkipWithError(sshd().failure().toStdString().c_str());
        return;
    }
    QTemporaryDir folder;
    Core::GatheringClock clock;
    SSHServer server = SSHServer::blank();
    server.host = QStringLiteral("127.0.0.1");
    server.user = sshd().user();
    server.port = sshd().port();
    server.identityFile = sshd().userKey();
    TunnelService service(realSshTunnels(folder.path(), sshd().clientOptions(), server, &clock));
    for (auto _ : state) {
        state.PauseTiming();
        const QList<quint16> ports = freePorts(tunnelCount);
        QList<QUuid> ids;
        for (quint16 port : ports) {
            const Tunnel tunnel{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("t"),
                                .kind = Tunnel::Kind::local, .localPort = port,
                                .targetHost = QStringLiteral("127.0.0.1"), .remotePort = 9};
            service.save(tunnel);
            ids << tunnel.id;
        }
        state.ResumeTiming();
        for (const QUuid& id : ids)
            service.start(id);
        while (service.countInState(TunnelState::Kind::up) < tunnelCount)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        state.PauseTiming();
        service.stopAll();
        for (const QUuid& id : ids)
            service.deleteTunnel(id);
        state.ResumeTiming();
    }
}
BENCHMARK(FiftyTunnelsThroughTheService)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same forwards as bare ssh processes, up when a connect succeeds.
void FiftyBareSshPolledEvery10ms(benchmark::State& state)
{
    if (!sshd().failure().isEmpty()) {
        state.SkipWithError(sshd().failure().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QList<quint16> ports = freePorts(tunnelCount);
        state.ResumeTiming();
        std::vector<std::unique_ptr<Base::ChildProcess>> processes;
        for (quint16 port : ports) {
            Base::ChildProcess::Launch launch;
            launch.executable = QStringLiteral("/usr/bin/ssh");
            launch.arguments = clientArguments(port, 9);
            processes.push_back(Base::ChildProcess::start(launch));
        }
        QList<quint16> waiting = ports;
        while (!waiting.isEmpty()) {
            for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
                const int socket = LoopbackSockets::connect(waiting.at(i));
                if (socket >= 0) {
                    ::close(socket);
                    waiting.removeAt(i);
                }
            }
            if (!waiting.isEmpty())
                QThread::msleep(10);
        }
        state.PauseTiming();
        processes.clear(); // killed and reaped
        state.ResumeTiming();
    }
}
BENCHMARK(FiftyBareSshPolledEvery10ms)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

// ~/.ssh/config with 5,000 hosts spread over 20 included files.
struct LargeConfig {
    QTemporaryDir folder;
    QString ssh;
    QString config;

    LargeConfig()
    {
        ssh = folder.filePath(QStringLiteral(".ssh"));
        QDir().mkpath(ssh + QStringLiteral("/conf.d"));
        config = ssh + QStringLiteral("/config");
        QFile top(config);
        top.open(QIODevice::WriteOnly);
        top.write(QStringLiteral("Include %1/conf.d/*\n").arg(ssh).toUtf8());
        for (int file = 0; file < 20; ++file) {
            QFile part(ssh + QStringLiteral("/conf.d/%1.conf").arg(file, 2, 10, QChar(u'0')));
            part.open(QIODevice::WriteOnly);
            for (int host = file * 250 + 1; host <= (file + 1) * 250; ++host)
                part.write(QStringLiteral("Host host%1\n    HostName 10.%2.%3.%4\n    User deploy\n    Port %5\n"
                                          "    IdentityFile ~/.ssh/id_%1\n    ForwardAgent no\n\n")
                               .arg(host)
                               .arg(host / 65536)
                               .arg((host / 256) % 256)
                               .arg(host % 256)
                               .arg(2000 + host % 1000)
                               .toUtf8());
        }
    }
};

void ImportFiveThousandHosts(benchmark::State& state)
{
    static LargeConfig config;
    int found = 0;
    for (auto _ : state) {
        found = int(SSHConfigImporter::read(config.config, config.folder.path()).servers.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["hosts"] = found;
}
BENCHMARK(ImportFiveThousandHosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: ssh itself resolving the last host over the same files.
void SshResolvesHost5000(benchmark::State& state)
{
    static LargeConfig config;
    for (auto _ : state) {
        QProcess ssh;
        ssh.start(QStringLiteral("/usr/bin/ssh"),
                  {QStringLiteral("-G"), QStringLiteral("-F"), config.config, QStringLiteral("host5000")});
        ssh.waitForFinished();
        benchmark::DoNotOptimize(ssh.readAllStandardOutput());
    }
}
BENCHMARK(SshResolvesHost5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
