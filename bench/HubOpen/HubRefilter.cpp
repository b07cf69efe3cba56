// One keystroke's refilter of the hub over every place (goal: at most 0.5 ms,
// and at most 1/20 of `fzf --filter` over the same titles, run in the same
// pass). The opening is measured in HubOpenBesideRofi.cpp.
#include "HubOpen/HubBenchTiles.h"
#include "Support/PairedRuns.h"

#include "Features/Hub/HubModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Features::Hub;

static void HubRefilterBesideFzf(benchmark::State& state)
{
    const QList<HubTile> tiles = hubBenchTiles();
    HubModel model;
    model.reload(tiles.mid(0, hubBenchFavourites), tiles);
    QTemporaryDir folder;
    const QString titles = folder.filePath(QStringLiteral("titles.txt"));
    {
        QFile file(titles);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("could not write the titles");
            return;
        }
        for (const HubTile& tile : tiles)
            file.write(tile.title.toUtf8() + '\n');
    }
    int keystroke = 0;
    const QStringList queries{QStringLiteral("c"), QStringLiteral("cl"), QStringLiteral("wi-f"), QStringLiteral("net")};
    const auto ours = [&] {
        return Bench::timeInProcess([&] { model.setQuery(queries[keystroke++ % queries.size()]); });
    };
    const auto fzf = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/fzf"), {QStringLiteral("--filter"), QStringLiteral("cl")},
                                  QStringLiteral("/dev/null"), titles);
    };
    ours();
    fzf();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, fzf);
    Bench::reportPairs("hub refilter, one keystroke over 60 places", "fzf --filter", pairs, {0.05, std::nullopt, "time <= fzf / 20"},
                       "warm");
}
BENCHMARK(HubRefilterBesideFzf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void HubRefilter(benchmark::State& state)
{
    const QList<HubTile> tiles = hubBenchTiles();
    HubModel model;
    model.reload(tiles.mid(0, hubBenchFavourites), tiles);
    const QStringList queries{QStringLiteral("c"), QStringLiteral("cl"), QStringLiteral("wi-f"), QStringLiteral("net")};
    int keystroke = 0;
    for (auto _ : state)
        model.setQuery(queries[keystroke++ % queries.size()]);
    state.counters["tiles"] = double(tiles.size());
}
BENCHMARK(HubRefilter)->Unit(benchmark::kMicrosecond);
