// StorageTreemap::layout of 100,000 items in turns with std::stable_sort of
// the same items as (id, size) pairs, the sort the layout does first. Goal:
// the layout within 8 ms, half of one frame.
#include "Features/Storage/Space/StorageTreemap.h"
#include "Support/PairedRuns.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

const QList<qint64>& treemapSizes()
{
    static const QList<qint64> sizes = [] {
        QList<qint64> list;
        std::mt19937_64 random(42);
        // Sizes spread like a folder's: many small files, a few large ones.
        std::lognormal_distribution<double> size(10.0, 3.0);
        for (int index = 0; index < 100'000; ++index)
            list.append(qint64(size(random)) + 1);
        return list;
    }();
    return sizes;
}

// The items as a caller names them: an id beside each size.
std::vector<std::pair<QString, qint64>> treemapPairs()
{
    std::vector<std::pair<QString, qint64>> pairs;
    const QList<qint64>& sizes = treemapSizes();
    for (qsizetype index = 0; index < sizes.size(); ++index)
        pairs.emplace_back(QStringLiteral("item-%1").arg(index), sizes.at(index));
    return pairs;
}

void TreemapLayout(benchmark::State& state)
{
    const auto& sizes = treemapSizes();
    for (auto _ : state) {
        auto tiles = Features::Storage::StorageTreemap::layout(sizes, QRectF(0, 0, 1600, 1000));
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["items"] = double(sizes.size());
}
BENCHMARK(TreemapLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

void StableSortOfThePairs(benchmark::State& state)
{
    const auto pairs = treemapPairs();
    for (auto _ : state) {
        auto sorted = pairs;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) { return left.second > right.second; });
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(StableSortOfThePairs)->Unit(benchmark::kMillisecond)->UseRealTime();

void TreemapLayoutBesideTheSort(benchmark::State& state)
{
    const auto& sizes = treemapSizes();
    const auto pairs = treemapPairs();
    const auto layout = [&] {
        return Bench::timeInProcess([&] {
            benchmark::DoNotOptimize(Features::Storage::StorageTreemap::layout(sizes, QRectF(0, 0, 1600, 1000)));
        });
    };
    const auto sort = [&]() -> std::optional<Bench::RunCost> {
        return Bench::timeInProcess([&] {
            auto sorted = pairs;
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) { return left.second > right.second; });
            benchmark::DoNotOptimize(sorted);
        });
    };
    Bench::Pairs runs;
    for (auto _ : state)
        runs = Bench::runPairs(layout, sort, std::max(Bench::wantedPairs(), 15));
    Bench::reportWithinLimit("treemap layout of 100,000 items", "stable sort", runs, 8e-3, "median <= 8 ms (half of 16)", "in memory");
}
BENCHMARK(TreemapLayoutBesideTheSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
