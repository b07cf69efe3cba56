// FindPageModel::apply over one delivery of 20,000 found files (counts per
// kind, filter, best-match order, the cut at 500), the work the GUI thread
// does on every batch of a search, beside std::stable_sort of the same files
// by the same keys, in turns. Goal: apply within 2 ms, half of its 4 ms limit.
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Storage/Find/FindPageModel.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Search/MetadataSearch.h"
#include "Support/PairedRuns.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

using Core::FoundFile;

// No search runs in this benchmark; apply is called directly.
class SilentIndex : public Platform::MetadataSearch {
public:
    Base::Result<void> run(const Platform::MetadataQuery&, const Sink&) override { return {}; }
};

QList<FoundFile> foundFiles(int count)
{
    static const QList<QStringList> types{{"application/pdf", "com.adobe.pdf"},
                                          {"image/png", "public.image"},
                                          {"video/mp4", "public.movie"},
                                          {"application/zip", "public.archive"},
                                          {"text/x-c++src", "public.text", "public.source-code"},
                                          {"inode/directory", "public.folder"}};
    std::mt19937 random(7);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc());
    QList<FoundFile> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        FoundFile file;
        file.url = QUrl::fromLocalFile(QStringLiteral("/home/ana/projects/p%1/report-%2.txt").arg(i % 97).arg(i));
        file.contentTypes = types[random() % types.size()];
        file.score = int(random() % 5);
        file.bytes = qint64(random() % 1'000'000);
        file.modified = start.addSecs(qint64(random() % 30'000'000));
        files.append(std::move(file));
    }
    return files;
}

void FindModelApply(benchmark::State& state)
{
    SilentIndex index;
    Features::Storage::CleanupStage stage{Features::Storage::CleanupRules(QStringLiteral("/home/ana"), {}, {}, {})};
    Features::Storage::FindPageModel model(
        {&index, &Core::GatheringClock::system(), QStringLiteral("/home/ana"), &stage, {}, {}, {}});
    const QList<FoundFile> files = foundFiles(20'000);
    for (auto _ : state) {
        model.apply(files);
        benchmark::DoNotOptimize(model.shown().size());
    }
}
BENCHMARK(FindModelApply)->Unit(benchmark::kMillisecond);

void sortLikeTheModel(QList<FoundFile> sorted)
{
    std::stable_sort(sorted.begin(), sorted.end(), [](const FoundFile& a, const FoundFile& b) {
        if (a.score != b.score)
            return a.score < b.score;
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.url.path() < b.url.path();
    });
    benchmark::DoNotOptimize(sorted.size());
}

void StableSortOfTheSameFiles(benchmark::State& state)
{
    const QList<FoundFile> files = foundFiles(20'000);
    for (auto _ : state)
        sortLikeTheModel(files);
}
BENCHMARK(StableSortOfTheSameFiles)->Unit(benchmark::kMillisecond);

void FindModelApplyBesideTheSort(benchmark::State& state)
{
    SilentIndex index;
    Features::Storage::CleanupStage stage{Features::Storage::CleanupRules(QStringLiteral("/home/ana"), {}, {}, {})};
    Features::Storage::FindPageModel model(
        {&index, &Core::GatheringClock::system(), QStringLiteral("/home/ana"), &stage, {}, {}, {}});
    const QList<FoundFile> files = foundFiles(20'000);
    const auto apply = [&] {
        return Bench::timeInProcess([&] {
            model.apply(files);
            benchmark::DoNotOptimize(model.shown().size());
        });
    };
    const auto sort = [&]() -> std::optional<Bench::RunCost> { return Bench::timeInProcess([&] { sortLikeTheModel(files); }); };
    apply();
    Bench::Pairs runs;
    for (auto _ : state)
        runs = Bench::runPairs(apply, sort, std::max(Bench::wantedPairs(), 15));
    Bench::reportWithinLimit("Find model apply, 20,000 files", "stable sort", runs, 2e-3, "median <= 2 ms (half of 4)",
                             "in memory");
}
BENCHMARK(FindModelApplyBesideTheSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
