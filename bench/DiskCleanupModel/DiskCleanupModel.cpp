// DiskCleanupModel's rebuild over scan results of 10,000 candidates, next to
// std::stable_sort of the same (path, size) pairs in the same run. A rebuild
// runs on the GUI thread on every change the storage service publishes, so
// one that finds new results should stay within 2 ms, half of its 4 ms limit
// (its line runs it in turns with the sort); an unchanged one sees that
// nothing was written to the results and publishes nothing.
#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"
#include "Support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Features::Storage::DiskCategories;
using Features::Storage::DiskCleanupModel;

constexpr int candidateCount = 10'000;

// A quarter each of build folders, downloads, leftovers and large files,
// each in its own folder so that none lies inside another.
DiskCategories::Found scanResults(std::uint64_t seed)
{
    DiskCategories::Found found;
    std::mt19937_64 random(seed);
    std::lognormal_distribution<double> size(14.0, 2.5);
    const QDateTime longAgo(QDate(2024, 1, 1), QTime(0, 0));
    for (int index = 0; index < candidateCount / 4; ++index) {
        const QString folder = QStringLiteral("/home/ana/place-%1").arg(index);
        found.artifacts.append({folder + QStringLiteral("/site/node_modules"), Features::Storage::ProjectArtifactKind::nodeModules,
                                QStringLiteral("site"), qint64(size(random)) + 1, longAgo});
        found.downloads.append({folder + QStringLiteral("/tool.iso"), qint64(size(random)) + 1, longAgo,
                                Features::Storage::DownloadCandidate::Kind::old});
        found.orphans.append({folder + QStringLiteral("/org.sample.Tool"), QStringLiteral("org.sample.Tool"),
                              QStringLiteral("Data"), qint64(size(random)) + 1});
        found.largeOldFiles.append({folder + QStringLiteral("/film.mov"), qint64(size(random)) + 1, longAgo});
    }
    return found;
}

void Rebuild(benchmark::State& state, bool changing)
{
    const DiskCategories::Found first = scanResults(42);
    const DiskCategories::Found second = scanResults(43);
    int turn = 0;
    DiskCleanupModel model(
        DiskCleanupModel::Source([&]() -> std::optional<DiskCategories::Found> {
            return changing && (turn++ % 2) ? second : first;
        }),
        [] { return std::optional(Features::Storage::DiskVolumeSpace{QStringLiteral("Data"), 500'000'000'000, 100'000'000'000}); });
    model.rebuild();
    for (auto _ : state) {
        model.rebuild();
        benchmark::DoNotOptimize(model.categories());
    }
    state.counters["candidates"] = candidateCount;
}

void RebuildWithNewResults(benchmark::State& state)
{
    Rebuild(state, true);
}
BENCHMARK(RebuildWithNewResults)->Unit(benchmark::kMillisecond)->UseRealTime();

void RebuildWithUnchangedResults(benchmark::State& state)
{
    Rebuild(state, false);
}
BENCHMARK(RebuildWithUnchangedResults)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::pair<QString, qint64>> candidatePairs(const DiskCategories::Found& found)
{
    std::vector<std::pair<QString, qint64>> pairs;
    for (const auto& artifact : found.artifacts)
        pairs.emplace_back(artifact.path, artifact.bytes);
    for (const auto& download : found.downloads)
        pairs.emplace_back(download.path, download.bytes);
    for (const auto& orphan : found.orphans)
        pairs.emplace_back(orphan.path, orphan.bytes);
    for (const auto& file : found.largeOldFiles)
        pairs.emplace_back(file.path, file.bytes);
    return pairs;
}

void sortBySize(std::vector<std::pair<QString, qint64>> pairs)
{
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& left, const auto& right) { return left.second > right.second; });
    benchmark::DoNotOptimize(pairs);
}

void StableSortOfTheCandidates(benchmark::State& state)
{
    const auto pairs = candidatePairs(scanResults(42));
    for (auto _ : state)
        sortBySize(pairs);
}
BENCHMARK(StableSortOfTheCandidates)->Unit(benchmark::kMillisecond)->UseRealTime();

void RebuildBesideTheSort(benchmark::State& state)
{
    const DiskCategories::Found first = scanResults(42);
    const DiskCategories::Found second = scanResults(43);
    const auto pairs = candidatePairs(first);
    int turn = 0;
    DiskCleanupModel model(
        DiskCleanupModel::Source([&]() -> std::optional<DiskCategories::Found> { return (turn++ % 2) ? second : first; }),
        [] { return std::optional(Features::Storage::DiskVolumeSpace{QStringLiteral("Data"), 500'000'000'000, 100'000'000'000}); });
    model.rebuild();
    const auto rebuild = [&] { return Bench::timeInProcess([&] { model.rebuild(); }); };
    const auto sort = [&]() -> std::optional<Bench::RunCost> { return Bench::timeInProcess([&] { sortBySize(pairs); }); };
    Bench::Pairs runs;
    for (auto _ : state)
        runs = Bench::runPairs(rebuild, sort, std::max(Bench::wantedPairs(), 15));
    Bench::reportWithinLimit("cleanup model rebuild, 10,000 candidates", "stable sort", runs, 2e-3,
                             "median <= 2 ms (half of 4)", "in memory");
}
BENCHMARK(RebuildBesideTheSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
