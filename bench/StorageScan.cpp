// StorageService::scanAll() to its end on a generated home-like tree (caches,
// projects with build output, Downloads, leftovers), beside
// `gdu -n -p -s -x --no-prefix` on the same tree, in turns. Goal: the full
// scan takes at most 0.8 of gdu's wall time with no more CPU than gdu.
// TESSARY_BENCH_FILES sets the number of files (1,000,000 unless given);
// TESSARY_BENCH_COLD=1 drops the caches before each run.
#include "Base/Files/FileDescriptor.h"
#include "Features/Storage/Activity/DiskActivityLog.h"
#include "Features/Storage/Scan/AppRegistry.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Scan/VolumeInfo.h"
#include "Support/PairedRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

class UnnamedVolume : public VolumeInfo {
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
class HomeTree {
public:
    HomeTree()
    {
        const QStringList places{QStringLiteral(".cache/app%1/blobs"), QStringLiteral("code/project%1/node_modules/pkg"),
            QStringLiteral("code/project%1/src"), QStringLiteral("Documents/folder%1"),
            QStringLiteral(".local/share/org.sample.App%1/data"), QStringLiteral(".npm/_cacache/%1"),
            QStringLiteral("Downloads/unpacked%1")};
        const QByteArray contents(3000, 'x');
        const int folders = (wantedFiles() + 99) / 100;
        for (int folder = 0; folder < folders; ++folder) {
            const QString relative = places.at(folder % places.size()).arg(folder / places.size());
            const QByteArray path = QFile::encodeName(m_root.filePath(relative));
            QDir().mkpath(QFile::decodeName(path));
            for (int file = 0; file < 100; ++file) {
                const QByteArray filePath = path + "/f" + QByteArray::number(file);
                const Base::FileDescriptor descriptor(::open(filePath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                if (descriptor.isValid())
                    (void)::write(descriptor.get(), contents.constData(), size_t(1 + (folder * 31 + file * 7) % 3000));
            }
        }
        QDir().mkpath(m_root.filePath(QStringLiteral(".var/app/org.sample.App1")));
    }

    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

const HomeTree& homeTree()
{
    static const HomeTree tree;
    return tree;
}

void StorageScanAll(benchmark::State& state)
{
    const QString home = homeTree().path();
    QTemporaryDir support;
    DiskActivityLog log(support.filePath(QStringLiteral("disk-activity.json")));
    const NoInstalledApps registry;
    const UnnamedVolume volumes;
    StorageService service({HomePlaces::under(home), home + QStringLiteral("/Downloads"), {}, SnapshotStore(support.path()),
        &log, &volumes, &registry, {}});
    const bool cold = Bench::wantsColdRuns() && Bench::dropCaches();
    const auto scan = [&] {
        if (cold)
            Bench::dropCaches();
        return Bench::timeInProcess([&] {
            service.scanAll();
            while (service.isScanningAll())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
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
    log.waitForSaves();
}
BENCHMARK(StorageScanAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
