// FindQuarnModel::apply over one delivery of 20,000 found files (counts per
// kind, filter, best-match order, the cut at 500), the work the GUI thread
// does on every batch of a search, beside std::stable_sort of the same files
// by the same keys. Apply should stay under 4 ms.
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Storage/Find/FindQuarnModel.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Search/MetadataSearch.h"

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
    Features::Storage::FindQuarnModel model(
        {&index, &Core::GatheringClock::system(), QStringLiteral("/home/ana"), &stage, {}, {}, {}});
    const QList<FoundFile> files = foundFiles(20'000);
    for (auto _ : state) {
        model.apply(files);
        benchmark::DoNotOptimize(model.shown().size());
    }
}
BENCHMARK(FindModelApply)->Unit(benchmark::kMillisecond);

void StableSortOfTheSameFiles(benchmark::State& state)
{
    const QList<FoundFile> files = foundFiles(20'000);
    for (auto _ : state) {
        QList<FoundFile> sorted = files;
        std::stable_sort(sorted.begin(), sorted.end(), [](const FoundFile& a, const FoundFile& b) {
            if (a.score != b.score)
                return a.score < b.score;
            if (a.modified != b.modified)
                return a.modified > b.modified;
            return a.url.path() < b.url.path();
        });
        benchmark::DoNotOptimize(sorted.size());
    }
}
BENCHMARK(StableSortOfTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace
