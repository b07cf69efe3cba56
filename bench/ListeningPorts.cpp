// The listening ports with 400 processes of ours, 300 of them holding a
// listening socket: a warm PortReader.listening() (and a cold one) beside
// `ss -ltnpH`, which asks the same of the kernel; and the share address
// reader over 200 MB of ssh-like output (colours, long lines, addresses),
// whose anchor is `grep -aoE 'https://[a-z0-9.-]+'` over the same bytes.
#include "Base/Process/ChildProcess.h"
#include "Features/Ports/PortReader.h"
#include "Features/Servers/Sharing/ShareAddressParser.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/PythonChildren.h"


#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int processCount = 400;
constexpr int listenerCount = 300;
constexpr qsizetype outputSize = 200 * 1000 * 1000;

// One python parent forking the processes; they live until the bench ends.
const QString listenersScript = QStringLiteral("import os,socket,sys,time\n"
                                               "for i in range(%1):\n"
                                               "    if os.fork()==0:\n"
                                               "        if i<%2:\n"
                                               "            s=socket.socket();s.bind(('127.0.0.1',0));s.listen()\n"
                                               "        time.sleep(3600)\n"
                                               "        os._exit(0)\n"
                                               "time.sleep(1)\n"
                                               "print('ready',flush=True)\n"
                                               "time.sleep(3600)\n")
                                    .arg(processCount - 1)
                                    .arg(listenerCount);

Bench::PythonChildren& processes()
{
    static Bench::PythonChildren running(listenersScript);
    return running;
}

void WarmPortReaderListening(benchmark::State& state)
{
    if (!processes().isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    qsizetype found = reader.listening().size();
    for (auto _ : state)
        found = reader.listening().size();
    state.counters["ports"] = double(found);
}

void ColdPortReaderListening(benchmark::State& state)
{
    if (!processes().isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    qsizetype found = 0;
    for (auto _ : state) {
        Platform::Linux::ProcSocketHolders holders;
        Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
        found = reader.listening().size();
    }
    state.counters["ports"] = double(found);
}

// Runs a program with its output to a pipe read to the end.
qsizetype runReadingAll(const QString& executable, const QStringList& arguments)
{
    Base::ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    launch.output = Base::ChildProcess::Stream::pipe;
    const std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    if (!child)
        return -1;
    qsizetype total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(child->outputDescriptor(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // The pipe does not block: wait for the program's next output.
        if (got < 0 && errno == EAGAIN) {
            pollfd ready{child->outputDescriptor(), POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (got <= 0)
            break;
        total += got;
    }
    child->reap();
    return total;
}

void SsListeningWithProcesses(benchmark::State& state)
{
    if (!processes().isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(runReadingAll(QStringLiteral("/usr/bin/ss"), {QStringLiteral("-ltnpH")}));
}

// ssh-like output: coloured banners, warnings, a line over 2048 bytes now and
// then, and an address every few hundred lines.
const QByteArray& sshOutput()
{
    static const QByteArray output = [] {
        QByteArray bytes;
        bytes.reserve(outputSize + 4096);
        const QByteArray banner = "\x1b[1m===\x1b[0m Welcome to the relay, connections are forwarded \x1b[32mnow\x1b[0m\r\n";
        const QByteArray warning = "Warning: Permanently added '[relay.example]:22' (ED25519) to the list of known hosts.\r\n";
        const QByteArray address = "abc123.lhr.life tunneled with tls termination, \x1b[32mhttps://abc123.lhr.life\x1b[0m\r\n";
        const QByteArray longLine = QByteArray(3000, 'x') + "\n";
        for (int line = 0; bytes.size() < outputSize; ++line) {
            if (line % 500 == 0)
                bytes += address;
            else if (line % 97 == 0)
                bytes += longLine;
            else
                bytes += line % 2 ? banner : warning;
        }
        return bytes;
    }();
    return output;
}

void ShareAddressParserOver200MB(benchmark::State& state)
{
    const QByteArray& output = sshOutput();
    qsizetype found = 0;
    for (auto _ : state) {
        Features::Servers::ShareAddressParser parser(
            Features::Servers::ShareRelay::built(Features::Servers::ShareProvider::anonymousRelay));
        found = 0;
        for (qsizetype at = 0; at < output.size(); at += 65536)
            found += parser.feed(QByteArrayView(output).sliced(at, std::min<qsizetype>(65536, output.size() - at))).size();
    }
    state.SetBytesProcessed(state.iterations() * output.size());
    state.counters["addresses"] = double(found);
}

// The anchor: grep over the same bytes, written once to a file it reads from
// the page cache.
void GrepOver200MB(benchmark::State& state)
{
    static QTemporaryFile file;
    if (!file.isOpen() && (!file.open() || file.write(sshOutput()) != sshOutput().size() || !file.flush())) {
        state.SkipWithError("could not write the output for grep");
        return;
    }
    qsizetype printed = 0;
    for (auto _ : state)
        printed = runReadingAll(QStringLiteral("/usr/bin/grep"),
                                {QStringLiteral("-aoE"), QStringLiteral("https://[a-z0-9.-]+"), file.fileName()});
    state.SetBytesProcessed(state.iterations() * sshOutput().size());
    state.counters["printed"] = double(printed);
}

} // namespace

BENCHMARK(WarmPortReaderListening)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ColdPortReaderListening)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SsListeningWithProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShareAddressParserOver200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(GrepOver200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
