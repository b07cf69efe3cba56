// Installing a 300 MiB AppImage over an installed copy (the copy written to
// disk, the swap, the old copy moved aside, the menu entry and its icon)
// beside `cp` and `sync -f` of the same file into the same folder, warm.
#include "Features/DiskImages/AppMenuEntry.h"
#include "Features/DiskImages/Installer.h"
#include "Support/PairedRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Features::DiskImages::AppMenuEntry;
using Features::DiskImages::InstallPlan;
using Features::DiskImages::Installer;

constexpr qint64 appImageBytes = 300LL * 1024 * 1024;

class InstallHome {
public:
    InstallHome()
    {
        for (const char* folder : {"Downloads", "Applications", "Trash", "data"})
            QDir().mkpath(m_root.filePath(QString::fromLatin1(folder)));
        QFile file(download());
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray block(1 << 20, '\0');
            for (qint64 written = 0; written < appImageBytes; written += block.size()) {
                for (qsizetype index = 0; index < block.size(); index += 64)
                    block[index] = char((written + index) * 2654435761u >> 24);
                file.write(block);
            }
        }
        QFile::copy(download(), installed());
    }

    QString path(const char* relative) const { return m_root.filePath(QString::fromLatin1(relative)); }
    QString download() const { return path("Downloads/Demo.AppImage"); }
    QString installed() const { return path("Applications/Demo.AppImage"); }

private:
    QTemporaryDir m_root;
};

void AppInstallOverAnInstalledCopy(benchmark::State& state)
{
    const InstallHome home;
    Features::Uninstaller::DesktopEntryKeys embedded;
    embedded.name = QStringLiteral("Demo");
    embedded.exec = QStringLiteral("AppRun %F");
    const QByteArray icon = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40 * 1024, 'p');
    const InstallPlan plan{home.installed(), true, QStringLiteral("1"), QStringLiteral("2"), false};
    const auto trash = [&home](const QString& old) -> Base::Result<void> {
        const QString trashed = home.path("Trash/") + QFileInfo(old).fileName();
        if (!QFile::rename(old, trashed))
            return Base::failure(QStringLiteral("not moved"));
        return {};
    };
    const auto install = [&] {
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            Installer::install(home.download(), plan, trash);
            (void)AppMenuEntry::write(home.path("data"), QStringLiteral("org.bench.Demo"), embedded, icon, home.installed());
        });
        QDir(home.path("Trash")).removeRecursively();
        QDir().mkpath(home.path("Trash"));
        return cost;
    };
    const QString copied = home.path("Applications/Copy.AppImage");
    const auto cpAndSync = [&]() -> std::optional<Bench::RunCost> {
        const auto copy = Bench::timeProgram(QStringLiteral("/bin/cp"), {home.download(), copied});
        const auto sync = Bench::timeProgram(QStringLiteral("/bin/sync"), {QStringLiteral("-f"), copied});
        QFile::remove(copied);
        if (!copy || !sync)
            return std::nullopt;
        return Bench::RunCost{copy->wallSeconds + sync->wallSeconds, copy->cpuSeconds + sync->cpuSeconds};
    };
    install();
    cpAndSync();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(install, cpAndSync);
    Bench::reportPairs("AppImage install of 300 MiB over an installed copy", "cp and sync -f", pairs,
        {1.2, std::nullopt, "wall <= 1.2x cp and sync -f"}, Bench::cacheState(false));
}
BENCHMARK(AppInstallOverAnInstalledCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
