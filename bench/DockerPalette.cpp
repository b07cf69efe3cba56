// The palette's containers: 100 keystrokes of a docker query, each answered
// through the listing cache from the person's docker client, beside 100 runs
// of `docker ps -a --format '{{json .}}'` against the same stand-in engine.
// The keystrokes should start one docker process in all, every answer after
// the first within 1 ms.
#include "Features/Docker/DockerClient.h"
#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerQuery.h"
#include "Support/FakeDockerEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int keystrokes = 100;

QByteArray paletteContainers()
{
    QByteArray json = "[";
    for (int index = 0; index < 20; ++index) {
        const QByteArray id = QByteArray::number(0x1000000 + index, 16).repeated(8).left(64);
        json += (index ? "," : "") + QByteArray(R"({"Id":")") + id + R"(","Names":["/web)" + QByteArray::number(index) +
                R"("],"Image":"nginx","State":"running","Status":"Up","Created":1700000000,"Ports":[],)"
                R"("Labels":{"com.docker.compose.project":"shop"},"HostConfig":{},"NetworkSettings":{"Networks":{}},"Mounts":[]})";
    }
    return json + "]";
}

struct PaletteEngine {
    FakeDockerEngine engine;
    QTemporaryDir config;
    PaletteEngine()
    {
        engine.setContainers(paletteContainers());
        qputenv("DOCKER_HOST", engine.host());
        qputenv("DOCKER_CONFIG", config.path().toUtf8());
    }
};

PaletteEngine& paletteEngine()
{
    static PaletteEngine made;
    return made;
}

// The queries as typed after the keyword: "docker ", "docker s", ..., "docker shop web1", then again.
QString typed(int keystroke)
{
    static const QString words = QStringLiteral("shop web1");
    return QStringLiteral("docker ") + words.left(keystroke % (words.size() + 1));
}

void PaletteKeystrokesThroughTheCache(benchmark::State& state)
{
    Features::Docker::DockerClient client;
    if (!client.executable()) {
        state.SkipWithError("no docker client installed");
        return;
    }
    paletteEngine();
    for (auto _ : state) {
        const int listingsBefore = paletteEngine().engine.listings();
        Features::Docker::DockerListCache cache(Features::Docker::DockerListCache::clientRead(),
                                                Features::Docker::DockerListCache::steadyMilliseconds);
        QList<qint64> answerMicroseconds;
        QElapsedTimer all;
        all.start();
        for (int keystroke = 0; keystroke < keystrokes; ++keystroke) {
            const auto filter = Features::Docker::DockerQuery::filter(typed(keystroke));
            if (!filter)
                continue;
            QElapsedTimer clock;
            clock.start();
            bool answered = false;
            cache.listing([&](const Features::Docker::DockerListing& listing) {
                benchmark::DoNotOptimize(Features::Docker::DockerQuery::matching(listing.containers, *filter));
                answered = true;
            });
            while (!answered)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            answerMicroseconds << clock.nsecsElapsed() / 1000;
        }
        state.counters["total ms"] = double(all.elapsed());
        state.counters["docker runs"] = double(paletteEngine().engine.listings() - listingsBefore);
        state.counters["first answer ms"] = double(answerMicroseconds.value(0)) / 1000;
        state.counters["slowest later answer us"] =
            double(*std::max_element(answerMicroseconds.cbegin() + 1, answerMicroseconds.cend()));
        state.counters["answers"] = double(answerMicroseconds.size());
    }
}
BENCHMARK(PaletteKeystrokesThroughTheCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Anchor: the client run once for each of the 100 keystrokes.
void DockerPsPerKeystroke(benchmark::State& state)
{
    const auto docker = Features::Docker::DockerClient().executable();
    if (!docker) {
        state.SkipWithError("no docker client installed");
        return;
    }
    paletteEngine();
    for (auto _ : state) {
        for (int keystroke = 0; keystroke < keystrokes; ++keystroke) {
            QProcess ps;
            ps.start(*docker, {QStringLiteral("ps"), QStringLiteral("-a"), QStringLiteral("--format"), QStringLiteral("{{json .}}")});
            ps.waitForFinished(10000);
        }
    }
}
BENCHMARK(DockerPsPerKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
