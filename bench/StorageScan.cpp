// StorageService::scanAll() to its end on a generated home-like tree (caches,
// projects with build output, Downloads, leftovers), beside
// `gdu -n -p -s -x --no-prefix` on the same tree, in turns. Goal: the full
// scan takes at most 0.8 of gdu's wall time with no more CPU than gdu.
// Both walk the whole tree: leftovers count only for apps that also left
// saved state in ~/.var/app, so each sample app under .local/share has its
// (empty) folder there, and the scan measures its data as gdu does.
// TESSARY_BENCH_FILES sets the number of files (1,000,000 unless given);
// TESSARY_BENCH_COLD=1 drops the caches before each run. Writing the tree
// takes minutes, the measure seconds: it is kept as /tmp/tessary-bench-home-N
// (N files) between runs and used again once a sample of it checks out.
#include "Base/Files/FileDescriptor.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Scan/AppRegistry.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Platform/Storage/VolumeInfo.h"
#include "Support/KeptTree.h"
#include "Support/PairedRuns.h"

#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Features::Storage;

class NoInstalledApps : public AppRegistry {
public:
    QSet<QString> installedIdentifiers() const override { return {}; }
    bool isRegistered(const QString&) const override { return false; }
};

class UnnamedVolume : public Platform::VolumeInfo {
public:
    Platform::MountTable mountTable() const override { return {}; }
    std::optional<Reading> read(const QString&) const override { return std::nullopt; }
    QString userName() const override { return QStringLiteral("bench"); }
};

int wantedFiles()
{
    bool ok = false;
    const int files = qEnvironmentVariableIntValue("TESSARY_BENCH_FILES", &ok);
    return ok && files > 0 ? files : 1'000'000;
}

// Folders of 100 small files each, spread over the places a full scan visits.
// The sample apps' data (place 4) is a removed app's leftover data.
// Built once and kept under /tmp between runs (see Bench::KeptTree).
constexpr QLatin1StringView homeTreePlaces[] = {QLatin1StringView(".cache/app%1/blobs"),
    QLatin1StringView("code/project%1/node_modules/pkg"), QLatin1StringView("code/project%1/src"),
    QLatin1StringView("Documents/folder%1"), QLatin1StringView(".local/share/org.sample.App%1/data"),
    QLatin1StringView(".npm/_cacache/%1"), QLatin1StringView("Downloads/unpacked%1")};
constexpr int homeTreeAppDataPlace = 4;
constexpr int homeTreeFilesPerFolder = 100;
const QByteArray homeTreeContents(3000, 'x');

QString homeTreeFolder(const QString& root, int folder)
{
    const int places = int(std::size(homeTreePlaces));
    return root + u'/' + QString(homeTreePlaces[folder % places]).arg(folder / places);
}

qint64 homeTreeFileSize(int folder, int file)
{
    return 1 + (folder * 31 + file * 7) % 3000;
}

int homeTreeFolders()
{
    return (wantedFiles() + homeTreeFilesPerFolder - 1) / homeTreeFilesPerFolder;
}

// The saved state that makes an app data folder's app a removed one.
QString homeTreeSavedState(const QString& root, int folder)
{
    return root + QStringLiteral("/.var/app/org.sample.App%1").arg(folder / int(std::size(homeTreePlaces)));
}

int homeTreeLastAppFolder()
{
    const int places = int(std::size(homeTreePlaces));
    const int last = homeTreeFolders() - 1;
    return last - (last % places - homeTreeAppDataPlace + places) % places;
}

void buildHomeTree(const QString& root)
{
    for (int folder = 0; folder < homeTreeFolders(); ++folder) {
        const QByteArray path = QFile::encodeName(homeTreeFolder(root, folder));
        QDir().mkpath(QFile::decodeName(path));
        for (int file = 0; file < homeTreeFilesPerFolder; ++file) {
            const QByteArray filePath = path + "/f" + QByteArray::number(file);
            const Base::FileDescriptor descriptor(::open(filePath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            if (descriptor.isValid())
                (void)::write(descriptor.get(), homeTreeContents.constData(), size_t(homeTreeFileSize(folder, file)));
        }
        if (folder % int(std::size(homeTreePlaces)) == homeTreeAppDataPlace)
            QDir().mkpath(homeTreeSavedState(root, folder));
    }
}

// A kept tree is used again only when a first and a last folder hold just
// their files, each of its size.
bool isWholeHomeTree(const QString& root)
{
    for (const int folder : {0, homeTreeFolders() - 1}) {
        const QDir listing(homeTreeFolder(root, folder));
        if (listing.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != homeTreeFilesPerFolder)
            return false;
        for (int file = 0; file < homeTreeFilesPerFolder; ++file) {
            if (QFileInfo(listing.filePath(QStringLiteral("f%1").arg(file))).size() != homeTreeFileSize(folder, file))
                return false;
        }
    }
    return QFileInfo(homeTreeSavedState(root, homeTreeAppDataPlace)).isDir()
           && QFileInfo(homeTreeSavedState(root, homeTreeLastAppFolder())).isDir();
}

const Bench::KeptTree& homeTree()
{
    static const Bench::KeptTree tree(QStringLiteral("home-%1").arg(wantedFiles()),
        "home tree 2: " + QByteArray::number(wantedFiles()) + " files", buildHomeTree, isWholeHomeTree);
    return tree;
}

void StorageScanAll(benchmark::State& state)
{
    const QString home = homeTree().path();
    QTemporaryDir support;
    Core::DiskActivityLog log(support.filePath(QStringLiteral("disk-activity.json")));
    const NoInstalledApps registry;
    const UnnamedVolume volumes;
    StorageService service({HomePlaces::under(home), home + QStringLiteral("/Downloads"), {}, SnapshotStore(support.path()),
        &log, &volumes, &registry, {}});
    const bool cold = Bench::wantsColdRuns() && Bench::dropCaches();
    const auto scan = [&] {
        if (cold)
            Bench::dropCaches();
        // Waits in an event loop: processEvents with a time limit never
        // sleeps, and its spinning would count as the scan's CPU.
        return Bench::timeInProcess([&] {
            QEventLoop loop;
            QObject::connect(&service, &StorageService::stateChanged, &loop, [&] {
                if (!service.isScanningAll())
                    loop.quit();
            });
            service.scanAll();
            if (service.isScanningAll())
                loop.exec();
        });
    };
    const auto gdu = [&] {
        if (cold)
            Bench::dropCaches();
        return Bench::timeProgram(QStringLiteral("/usr/bin/gdu"), {QStringLiteral("-n"), QStringLiteral("-p"),
            QStringLiteral("-s"), QStringLiteral("-x"), QStringLiteral("--no-prefix"), home});
    };
    if (!cold) {
        scan();
        gdu();
    }
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(scan, gdu);
    Bench::reportPairs("storage full scan of " + std::to_string(wantedFiles()) + " files", "gdu", pairs,
                       {0.8, 1.0, "wall <= 0.8x gdu, cpu <= 1.0x gdu"}, Bench::cacheState(cold));
    state.counters["artifacts"] = double(service.artifacts().size());
    state.counters["reclaimable"] = double(service.reclaimableTotal());
    // Every sample app's data and saved state, as gdu walks them.
    state.counters["leftovers"] = double(service.orphans().size());
    log.waitForSaves();
}
BENCHMARK(StorageScanAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
