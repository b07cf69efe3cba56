// A process sample with about 500 processes (this bench starts sleepers, 60
// of them holding a loopback connection): the warm sample (the table with
// its records kept open, then the list with rates) beside
// `ps -eo pid,pcpu,rss,comm` and `top -b -n 1`, which read the same of
// /proc; the cold sample (every record opened afresh) beside ps; and the
// per-process TCP reading beside `ss -tinpH`, which asks the kernel the same.
#include "Features/Processes/ProcessService.h"
#include "Platform/Hardware/Processes/ProcProcessTable.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Platform/Network/Sockets/SocketProcessNetworkReader.h"
#include "Support/PairedRuns.h"
#include "Support/PythonChildren.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int wantedProcesses = 500;
constexpr int connectedSleepers = 60;
constexpr int leastPairs = 7;

int pairsWanted()
{
    return std::max(leastPairs, Bench::wantedPairs());
}

int processesNow()
{
    int count = 0;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        name.toInt(&ok);
        count += ok ? 1 : 0;
    }
    return count;
}

// One python parent forking sleepers until the machine has about 500
// processes; they live until the bench ends.
Bench::PythonChildren& sleepers()
{
    static Bench::PythonChildren running(
        QStringLiteral("import os,socket,time\n"
                       "l=socket.socket();l.bind(('127.0.0.1',0));l.listen(128)\n"
                       "port=l.getsockname()[1]\n"
                       "for i in range(%1):\n"
                       "    if os.fork()==0:\n"
                       "        if i<%2:\n"
                       "            c=socket.create_connection(('127.0.0.1',port));c.sendall(b'x'*4096)\n"
                       "        time.sleep(3600)\n"
                       "        os._exit(0)\n"
                       "peers=[l.accept()[0] for i in range(%2)]\n"
                       "print('ready',flush=True)\n"
                       "time.sleep(3600)\n")
            .arg(std::max(connectedSleepers + 1, wantedProcesses - processesNow()) - 1)
            .arg(connectedSleepers));
    return running;
}

using Features::Processes::ProcessService;

// One sample as the service takes it, less the network: the table, then the
// list with rates against the sample before.
struct Sampler {
    Platform::Linux::ProcProcessTable table;
    ProcessService::Baseline baseline;
    double clock = 1;
    qsizetype listed = 0;

    void sample()
    {
        ProcessService::Sample taken{table.snapshot(), std::nullopt, clock += 2, 0, {}};
        listed = ProcessService::build(taken, baseline, {}, quint32(::getuid())).size();
        baseline.counters = std::move(taken.table.counters);
        baseline.countersAt = taken.takenAt;
    }
};

const QStringList psArguments{QStringLiteral("-eo"), QStringLiteral("pid,pcpu,rss,comm")};

void WarmSampleBesidePsAndTop(benchmark::State& state)
{
    if (!sleepers().isReady()) {
        state.SkipWithError("python3 could not start the sleepers");
        return;
    }
    Sampler sampler;
    const auto ours = [&] { return Bench::timeInProcess([&] { sampler.sample(); }); };
    const auto ps = [] { return Bench::timeProgram(QStringLiteral("/usr/bin/ps"), psArguments); };
    const auto top = [] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/top"), {QStringLiteral("-b"), QStringLiteral("-n"), QStringLiteral("1")});
    };
    ours();
    ps();
    top();
    Bench::Pairs besidePs;
    Bench::Pairs besideTop;
    for (auto _ : state) {
        besidePs = Bench::runPairs(ours, ps, pairsWanted());
        besideTop = Bench::runPairs(ours, top, pairsWanted());
    }
    const std::string name = "warm process sample of " + std::to_string(sampler.listed) + " processes";
    Bench::reportPairs(name, "ps", besidePs, {0.1, std::nullopt, "time <= 0.1x ps -eo pid,pcpu,rss,comm"}, "warm");
    Bench::reportPairs(name, "top", besideTop, {1, std::nullopt, "faster than top -b -n 1"}, "warm");
    state.counters["processes"] = double(sampler.listed);
}

void ColdSampleBesidePs(benchmark::State& state)
{
    if (!sleepers().isReady()) {
        state.SkipWithError("python3 could not start the sleepers");
        return;
    }
    qsizetype listed = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            Sampler sampler;
            sampler.sample();
            listed = sampler.listed;
        });
    };
    const auto ps = [] { return Bench::timeProgram(QStringLiteral("/usr/bin/ps"), psArguments); };
    ours();
    ps();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, ps, pairsWanted());
    Bench::reportPairs("cold process sample of " + std::to_string(listed) + " processes", "ps", pairs,
                       {1, std::nullopt, "reported: faster than ps"}, "warm page cache, every record opened afresh");
}

void TcpReadingBesideSs(benchmark::State& state)
{
    if (!sleepers().isReady()) {
        state.SkipWithError("python3 could not start the sleepers");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Platform::Linux::SocketProcessNetworkReader reader(table, holders);
    qsizetype processes = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] { processes = reader.read().value_or(Platform::ProcessNetworkReader::Reading{}).size(); });
    };
    const auto ss = [] { return Bench::timeProgram(QStringLiteral("/usr/bin/ss"), {QStringLiteral("-tinpH")}); };
    ours();
    ss();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, ss, pairsWanted());
    Bench::reportPairs("per-process TCP reading (" + std::to_string(processes) + " processes)", "ss -tinpH", pairs,
                       {1, std::nullopt, "no slower than ss -tinpH"}, "warm");
}

} // namespace

BENCHMARK(WarmSampleBesidePsAndTop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ColdSampleBesidePs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TcpReadingBesideSs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
