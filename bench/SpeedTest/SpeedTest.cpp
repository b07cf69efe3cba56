// The speed test's throughput probe downloading from a loopback server, next
// to curl fetching the same body from the same server: the probe's figure is
// what the page reports, so it must not be held back by the probe itself.
// Both report bytes per second over the transfer, not counting start-up.
#include "Base/Process/Subprocess.h"
#include "Features/Network/ThroughputProbe.h"
#include "ZeroBodyServer.h"

#include <QSemaphore>
#include <QStandardPaths>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace {

using Features::Network::ThroughputProbe;

QUrl serverOrigin(const ZeroBodyServer& server)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
}

// One download phase of `streams` transfers; the rate after the warm-up.
double probeRate(ThroughputProbe& probe, int streams)
{
    QSemaphore finished;
    double measured = 0;
    const ThroughputProbe::Phase phase{ThroughputProbe::Direction::download, streams, 0.5, 3};
    probe.measure(phase, [](double) {}, [&](double rate) {
        measured = rate;
        finished.release();
    });
    finished.acquire();
    return measured;
}

} // namespace

static void ThroughputProbeDownload(benchmark::State& state)
{
    ZeroBodyServer server;
    if (!server.listening()) {
        state.SkipWithError("no loopback port");
        return;
    }
    ThroughputProbe probe(serverOrigin(server));
    double total = 0;
    for (auto _ : state)
        total += probeRate(probe, int(state.range(0)));
    state.counters["bytes_per_second"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ThroughputProbeDownload)->ArgName("streams")->Arg(1)->Arg(4)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

static void CurlDownload(benchmark::State& state)
{
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("curl is not installed");
        return;
    }
    ZeroBodyServer server;
    if (!server.listening()) {
        state.SkipWithError("no loopback port");
        return;
    }
    QUrl url = serverOrigin(server);
    url.setPath(QStringLiteral("/__down"));
    url.setQuery(QStringLiteral("bytes=%1").arg(ThroughputProbe::downloadBytes));
    const QStringList arguments{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                QStringLiteral("-w"), QStringLiteral("%{speed_download}"), url.toString()};
    double total = 0;
    for (auto _ : state) {
        const auto output = Base::Subprocess::run(curl, arguments, 30);
        const double rate = output ? output->standardOut.trimmed().toDouble() : 0;
        if (rate <= 0) {
            state.SkipWithError("curl fetched nothing");
            return;
        }
        total += rate;
    }
    state.counters["bytes_per_second"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CurlDownload)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
