// Starting the removal watcher over 2,000 desktop entries in four folders
// and a Trash: what the GUI thread spends (its own CPU time from the call
// until the watch is set up), held against 20 ms; the whole wait, listings
// and entries read on the watcher's queue, beside it for scale.
#include "Features/Uninstaller/AppRemovalTracker.h"
#include "Features/Uninstaller/AppRemovalWatcher.h"
#include "Core/Applications/DesktopEntryKeys.h"
#include "Support/PairedRuns.h"

#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Features::Uninstaller::AppRemovalTracker;
using Features::Uninstaller::AppRemovalWatcher;

constexpr int entryCount = 2000;

void RemovalWatcherStart(benchmark::State& state)
{
    QTemporaryDir root;
    QList<AppRemovalTracker::Folder> folders{{root.filePath(QStringLiteral("Applications")), QStringLiteral(".AppImage")}};
    QDir().mkpath(folders.first().path);
    for (int folder = 0; folder < 4; ++folder) {
        const QString path = root.filePath(QStringLiteral("share%1/applications").arg(folder));
        QDir().mkpath(path);
        folders.append({path, QStringLiteral(".desktop")});
        for (int index = 0; index < entryCount / 4; ++index) {
            QFile entry(path + QStringLiteral("/org.bench.App%1_%2.desktop").arg(folder).arg(index));
            if (entry.open(QIODevice::WriteOnly))
                entry.write("[Desktop Entry]\nType=Application\nName=App\nExec=app %U\nIcon=app\n");
        }
    }
    QDir().mkpath(root.filePath(QStringLiteral("Trash/files")));
    const auto identify = [](const QString& path) -> std::optional<AppRemovalTracker::Identity> {
        const auto keys = Core::DesktopEntryKeys::read(path);
        return AppRemovalTracker::Identity{QFileInfo(path).completeBaseName(), keys.name};
    };
    double guiSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        auto tracker = std::make_shared<AppRemovalTracker>(root.filePath(QStringLiteral("Trash/files")), folders, identify);
        AppRemovalWatcher watcher(tracker, std::chrono::seconds(1));
        QEventLoop waiting;
        QObject::connect(&watcher, &AppRemovalWatcher::started, &waiting, &QEventLoop::quit);
        const double cpuBefore = Bench::threadCpuSeconds();
        const auto begun = std::chrono::steady_clock::now();
        watcher.start();
        waiting.exec();
        guiSeconds = Bench::threadCpuSeconds() - cpuBefore;
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        watcher.stop();
    }
    Bench::reportFigure("removal watcher start over 2,000 entries, on the GUI thread", guiSeconds, guiSeconds, 0.020,
        "ready after " + Bench::duration(wallSeconds) + " (listings and entries read off the GUI thread)", "GUI thread <= 20 ms",
        Bench::cacheState(false));
}
BENCHMARK(RemovalWatcherStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
