// Naming the program behind a client's port with 300 processes of ours each
// holding a connection, the client the last of them: an uncached
// ProcessAttribution::name (fresh holders, no recent owners) beside
// `ss -tnpH` for the same port, which asks the same of the kernel; and a
// cached answer.
#include "Base/Process/Subprocess.h"
#include "Features/NetworkInspector/Proxy/ProcessAttribution.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/PythonChildren.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int holderCount = 300;

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    return folder;
}

QString portFile()
{
    return scratch().filePath(QStringLiteral("port"));
}

// One listener in the python parent; each child connects to it and keeps
// the connection; the last writes its local port.
Bench::PythonChildren& holders()
{
    static Bench::PythonChildren running(QStringLiteral("import os,socket,time\n"
                                                       "l=socket.socket();l.bind(('127.0.0.1',0));l.listen(4096)\n"
                                                       "for i in range(%1):\n"
                                                       "    if os.fork()==0:\n"
                                                       "        c=socket.create_connection(l.getsockname())\n"
                                                       "        if i==%1-1:\n"
                                                       "            open('%2','w').write(str(c.getsockname()[1]))\n"
                                                       "        time.sleep(3600)\n"
                                                       "        os._exit(0)\n"
                                                       "time.sleep(1)\n"
                                                       "print('ready',flush=True)\n"
                                                       "time.sleep(3600)\n")
                                            .arg(holderCount)
                                            .arg(portFile()));
    return running;
}

std::optional<quint16> clientPort()
{
    if (!holders().isReady())
        return std::nullopt;
    for (int wait = 0; wait < 100; ++wait) {
        QFile file(portFile());
        if (file.open(QIODevice::ReadOnly)) {
            bool ok = false;
            const uint port = file.readAll().trimmed().toUInt(&ok);
            if (ok && port > 0 && port <= 65535)
                return quint16(port);
        }
        QThread::msleep(50);
    }
    return std::nullopt;
}

void UncachedProcessName(benchmark::State& state)
{
    const std::optional<quint16> port = clientPort();
    if (!port) {
        state.SkipWithError("python3 could not start the connected processes");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    std::optional<QString> name;
    for (auto _ : state) {
        Platform::Linux::ProcSocketHolders fresh;
        Features::NetworkInspector::ProcessAttribution attribution(table, fresh, quint32(::getuid()));
        name = attribution.name(*port);
    }
    if (name != QStringLiteral("python3") && !name.value_or(QString()).startsWith(QStringLiteral("python")))
        state.SkipWithError("the client was not named");
}

void CachedProcessName(benchmark::State& state)
{
    const std::optional<quint16> port = clientPort();
    if (!port) {
        state.SkipWithError("python3 could not start the connected processes");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holdersOfSockets;
    Features::NetworkInspector::ProcessAttribution attribution(table, holdersOfSockets, quint32(::getuid()));
    attribution.name(*port);
    for (auto _ : state)
        benchmark::DoNotOptimize(attribution.name(*port));
}

// The anchor: ss naming the holder of the same port.
void SsNamingTheSamePort(benchmark::State& state)
{
    const std::optional<quint16> port = clientPort();
    if (!port) {
        state.SkipWithError("python3 could not start the connected processes");
        return;
    }
    for (auto _ : state) {
        const auto output = Base::Subprocess::run(QStringLiteral("/usr/bin/ss"),
                                                  {QStringLiteral("-tnpH"), QStringLiteral("sport = :%1").arg(*port)}, 10);
        if (!output || !output->standardOut.contains(QStringLiteral("python"))) {
            state.SkipWithError("ss did not name the client");
            return;
        }
    }
}

} // namespace

BENCHMARK(UncachedProcessName)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SsNamingTheSamePort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CachedProcessName)->Unit(benchmark::kNanosecond);
