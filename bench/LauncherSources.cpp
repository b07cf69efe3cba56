// The Find page's search of a 200,000-file index beside plocate alone on the
// same database: the first batch is what the person waits for, the final
// result is everything the index matched, described (stat, type, last use).
// Also an app-index read while no folder of desktop entries changed. The
// first batch runs in turns with plocate for its line (goal: at most twice
// plocate's time).
#include "Base/Process/Subprocess.h"
#include "Support/PairedRuns.h"
#include "Core/Applications/AppIndex.h"
#include "Core/FileSearch/FileSearcher.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Platform/Applications/DesktopEntryCatalogue.h"
#include "Platform/Search/IndexedMetadataSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int benchFolders = 400;
constexpr int benchFilesPerFolder = 500; // 200,000 files
const char* const benchTerm = "report";

// Every 100th file holds the term: 2,000 matches among 200,000 names.
struct FileIndex {
    QTemporaryDir folder;
    QString tree;
    QString database;
    bool ready = false;

    FileIndex()
    {
        tree = folder.filePath(QStringLiteral("tree"));
        database = folder.filePath(QStringLiteral("files.db"));
        for (int f = 0; f < benchFolders; ++f) {
            const QString sub = tree + QStringLiteral("/folder-%1").arg(f);
            QDir().mkpath(sub);
            for (int i = 0; i < benchFilesPerFolder; ++i) {
                const bool match = (f * benchFilesPerFolder + i) % 100 == 0;
                const QString name = match ? QStringLiteral("/quarterly-report-%1.pdf").arg(i)
                                           : QStringLiteral("/notes-%1-%2.txt").arg(f).arg(i);
                const int descriptor = ::open(QFile::encodeName(sub + name).constData(), O_CREAT | O_WRONLY, 0644);
                if (descriptor >= 0)
                    ::close(descriptor);
            }
        }
        const auto made = Base::Subprocess::run(
            QStringLiteral("/usr/bin/updatedb"),
            {"-U", tree, "-o", database, "-l", "0", "--prunepaths", "", "--prunefs", "", "--prunenames", ""}, 300);
        ready = made && made->status == 0;
    }
};

FileIndex& fileIndex()
{
    static FileIndex shared;
    return shared;
}

// plocate alone: started, its whole output read, waited for.
void PlocateAlone(benchmark::State& state)
{
    FileIndex& index = fileIndex();
    if (!index.ready) {
        state.SkipWithError("updatedb could not build the index");
        return;
    }
    const QByteArray database = QFile::encodeName(index.database);
    qint64 bytes = 0;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipe[1], 1);
            ::close(pipe[0]);
            ::close(pipe[1]);
            ::execl("/usr/bin/plocate", "plocate", "-i", "-b", "-0", "-d", database.constData(), "--", benchTerm,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        char buffer[65536];
        ssize_t got = 0;
        bytes = 0;
        while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0)
            bytes += got;
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(PlocateAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Find page's finder over the bench's index.
struct FindPageFinder {
    explicit FindPageFinder(const FileIndex& index)
        : search(locationsOf(index))
    {
    }
    static Platform::Linux::IndexedMetadataSearch::Locations locationsOf(const FileIndex& index)
    {
        Platform::Linux::IndexedMetadataSearch::Locations locations;
        locations.database = index.database;
        locations.recentlyUsed = index.folder.filePath(QStringLiteral("none.xbel"));
        return locations;
    }
    Platform::Linux::IndexedMetadataSearch search;
    Core::FileSearcher finder{search, Core::GatheringClock::system(), QDir::homePath()};
};

// One Find-page search, timed to its first delivery or to its final one.
void findPageSearch(benchmark::State& state, bool untilFinal)
{
    FileIndex& index = fileIndex();
    if (!index.ready) {
        state.SkipWithError("updatedb could not build the index");
        return;
    }
    FindPageFinder page(index);
    Core::FileSearcher& finder = page.finder;
    qsizetype found = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        double seconds = -1;
        finder.search(QString::fromLatin1(benchTerm), Core::FileSearcher::Scope::thisMac, true,
                      [&](const Core::FileSearcher::Result& result) {
                          if (seconds >= 0)
                              return;
                          if (result.isFinal || !untilFinal) {
                              seconds = double(clock.nsecsElapsed()) / 1e9;
                              found = result.files.size();
                              loop.quit();
                          }
                      });
        if (seconds < 0)
            loop.exec();
        finder.cancel();
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = double(found);
}

void FirstBatchBesidePlocate(benchmark::State& state)
{
    FileIndex& index = fileIndex();
    if (!index.ready) {
        state.SkipWithError("updatedb could not build the index");
        return;
    }
    FindPageFinder page(index);
    Core::FileSearcher& finder = page.finder;
    const auto firstBatch = [&] {
        return Bench::timeInProcess([&] {
            QEventLoop loop;
            bool delivered = false;
            finder.search(QString::fromLatin1(benchTerm), Core::FileSearcher::Scope::thisMac, true,
                          [&](const Core::FileSearcher::Result&) {
                              if (!delivered)
                                  loop.quit();
                              delivered = true;
                          });
            if (!delivered)
                loop.exec();
            finder.cancel();
        });
    };
    const auto plocate = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/plocate"),
                                  {QStringLiteral("-i"), QStringLiteral("-b"), QStringLiteral("-0"), QStringLiteral("-d"),
                                   index.database, QStringLiteral("--"), QString::fromLatin1(benchTerm)});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(firstBatch, plocate, std::max(Bench::wantedPairs(), 10));
    Bench::reportPairs("Find page first batch, 200,000-file index", "plocate", pairs,
                       {2.0, std::nullopt, "wall <= 2x plocate in every pair", true}, "warm");
}
BENCHMARK(FirstBatchBesidePlocate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void FindPageFirstBatch(benchmark::State& state)
{
    findPageSearch(state, false);
}
BENCHMARK(FindPageFirstBatch)->Unit(benchmark::kMillisecond)->UseManualTime();

void FindPageFinal(benchmark::State& state)
{
    findPageSearch(state, true);
}
BENCHMARK(FindPageFinal)->Unit(benchmark::kMillisecond)->UseManualTime();

// A read of the app index while no folder changed: the stamp pass only.
void AppIndexUnchangedRead(benchmark::State& state)
{
    QTemporaryDir data;
    const QString applications = data.filePath(QStringLiteral("applications"));
    for (int i = 0; i < 300; ++i) {
        const QString sub = i % 3 == 0 ? QStringLiteral("/sub%1").arg(i % 10) : QString();
        QDir().mkpath(applications + sub);
        QFile entry(applications + sub + QStringLiteral("/app%1.desktop").arg(i));
        if (entry.open(QIODevice::WriteOnly))
            entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nExec=true\n").arg(i).toUtf8());
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("none"))));
    Platform::Linux::DesktopEntryCatalogue catalogue;
    Core::AppIndex index(catalogue);
    state.counters["apps"] = double(index.apps().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(index.apps());
}
BENCHMARK(AppIndexUnchangedRead)->Unit(benchmark::kMicrosecond);

} // namespace
