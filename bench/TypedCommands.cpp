// The typed "port 3000" and "share 3000" answers with 300 loopback listeners
// of ours around: every keystroke of the two queries with the port reading
// kept warm (p95 against a fixed 4 ms), and a keystroke that reads the ports
// afresh beside one `ss -ltnpH`, which asks the kernel the same. Then the
// capture and tool families built at a palette opening (median against 1 ms).
#include "Features/Ports/ListeningPortCache.h"
#include "Features/Ports/PortCommandSource.h"
#include "Features/Ports/PortReader.h"
#include "Features/ScreenText/CapturePaletteSource.h"
#include "Features/Servers/UI/ShareCommandSource.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/PairedRuns.h"
#include "Support/PythonChildren.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int typedListenerCount = 300;
constexpr int keystrokeCount = 100;

// The first listener takes port 3000 when it is free, the rest any port.
const QString typedListenersScript = QStringLiteral("import os,socket,time\n"
                                                    "for i in range(%1):\n"
                                                    "    if os.fork()==0:\n"
                                                    "        s=socket.socket()\n"
                                                    "        s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
                                                    "        try:\n"
                                                    "            s.bind(('127.0.0.1',3000 if i==0 else 0))\n"
                                                    "        except OSError:\n"
                                                    "            s.bind(('127.0.0.1',0))\n"
                                                    "        s.listen()\n"
                                                    "        time.sleep(3600)\n"
                                                    "        os._exit(0)\n"
                                                    "time.sleep(1)\n"
                                                    "print('ready',flush=True)\n"
                                                    "time.sleep(3600)\n")
                                         .arg(typedListenerCount);

Bench::PythonChildren& typedListeners()
{
    static Bench::PythonChildren running(typedListenersScript);
    return running;
}

struct TypedRows {
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader{table, holders, quint32(::getuid())};
    Features::Ports::ListeningPortCache cache{[this] { return reader.listening(); }};
    Features::Ports::PortCommandSource ports{{.ports = cache, .stop = {}, .ownPid = qint32(::getpid())}};
    Features::Servers::ShareCommandSource shares{{
        .active = [] { return QList<Features::Servers::PortShare>{}; },
        .refusal = [](int) { return std::optional<Features::Servers::ShareRefusal>{}; },
        .relayName = [](Features::Servers::ShareProvider) { return QString(); },
        .listening = [this] { return cache.ports(); },
        .stop = {},
        .confirm = {},
    }};

    // As the typed step asks its sources: the first that answers ends it.
    qsizetype keystroke(const QString& query)
    {
        if (const auto rows = ports.answer(query))
            return rows->size();
        if (const auto rows = shares.answer(query))
            return rows->size();
        return 0;
    }
};

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void PortAndShareKeystrokesWarm(benchmark::State& state)
{
    if (!typedListeners().isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    TypedRows rows;
    const qsizetype listening = rows.cache.ports().size();
    std::vector<double> seconds;
    const QStringList queries{QStringLiteral("port 3000"), QStringLiteral("share 3000")};
    for (auto _ : state) {
        seconds.clear();
        for (int stroke = 0; int(seconds.size()) < keystrokeCount; ++stroke) {
            const QString& query = queries[stroke % 2];
            for (qsizetype length = 1; length <= query.size() && int(seconds.size()) < keystrokeCount; ++length) {
                const QString typed = query.left(length);
                const Bench::RunCost cost = Bench::timeInProcess([&] { benchmark::DoNotOptimize(rows.keystroke(typed)); });
                seconds.push_back(cost.wallSeconds);
            }
        }
    }
    state.counters["listening"] = double(listening);
    Bench::reportFigure("Typed port and share keystroke, p95 of 100, 300 listeners", percentile(seconds, 0.95), 0,
                        0.004, "median " + Bench::duration(Bench::medianOf(seconds)), "p95 <= 4 ms",
                        "warm (ports read within 2 s)");
}

void PortKeystrokeColdBesideSs(benchmark::State& state)
{
    if (!typedListeners().isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    for (auto _ : state) {
        const Bench::Pairs pairs = Bench::runPairs(
            [] {
                return Bench::timeInProcess([] {
                    TypedRows rows;
                    benchmark::DoNotOptimize(rows.keystroke(QStringLiteral("port 3000")));
                });
            },
            [] { return Bench::timeProgram(QStringLiteral("/usr/bin/ss"), {QStringLiteral("-ltnpH")}); }, 9);
        Bench::reportPairs("Typed port keystroke, ports read afresh, 300 listeners", "ss -ltnpH", pairs,
                           {.ratioAtMost = 1, .cpuAtMost = std::nullopt, .text = "no slower than ss (ratio <= 1)"},
                           Bench::cacheState(false));
    }
}

void CaptureAndToolFamiliesBuilt(benchmark::State& state)
{
    using namespace Features::ScreenText;
    CapturePaletteSource capture({
        .canRecordScreen = [] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
        .storedFollowUp = [] { return CaptureFollowUp::actions; },
        .capture = [](CaptureMode, std::optional<CaptureFollowUp>) {},
        .record = [] {},
        .clipboardOffersImage = [] { return false; },
        .routeClipboardImage = [](CaptureFollowUp) {},
        .pinCount = [] { return 2; },
        .closeAllPins = [] {},
    });
    std::vector<double> seconds;
    qsizetype built = 0;
    for (auto _ : state) {
        seconds.clear();
        for (int build = 0; build < 200; ++build)
            seconds.push_back(Bench::timeInProcess([&] {
                                  built = capture.rows({}).size();
                              }).wallSeconds);
    }
    state.counters["rows"] = double(built);
    Bench::reportFigure("Capture and tool families built, median of 200", Bench::medianOf(seconds), 0, 0.001,
                        "p95 " + Bench::duration(percentile(seconds, 0.95)), "<= 1 ms", "warm");
}

} // namespace

BENCHMARK(PortAndShareKeystrokesWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(PortKeystrokeColdBesideSs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CaptureAndToolFamiliesBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
