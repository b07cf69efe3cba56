// Installing a 300 MiB AppImage over an installed copy (the copy written to
// disk, the swap, the old copy moved aside, the menu entry and its icon)
// beside `cp` and `sync -f` of the same file into the same folder, warm;
// and the identities of 50 AppImages read cold (a new reader, each file's
// pages evicted before every run) beside `unsquashfs -l -o <offset>` of
// each, equally cold. The AppImages are made with mksquashfs onto a small
// runtime, laid out as real ones are.
#include "Features/DiskImages/AppMenuEntry.h"
#include "Features/DiskImages/Installer.h"
#include "Core/Applications/AppImageFile.h"
#include "Core/Applications/AppImageHeader.h"
#include "Features/Uninstaller/UninstallerFixtureHome.h"
#include "Support/PairedRuns.h"
#include "Support/ElfImages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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
    Core::DesktopEntryKeys embedded;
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

constexpr int identityAppImages = 50;

// An AppImage as they ship: the entry and its icon as links at the top, the
// program, a few hundred library files, and update information in the runtime.
bool addBenchAppImage(UninstallerFixtureHome& home, int index)
{
    const QString name = QStringLiteral("App%1").arg(index, 2, 10, QLatin1Char('0'));
    const QString fileName = name + QStringLiteral(".AppImage");
    const QString id = QStringLiteral("org.bench.") + name;
    const QString tree = QStringLiteral("images/") + fileName + QLatin1Char('/');
    const QString entryPath = QStringLiteral("usr/share/applications/") + id + QStringLiteral(".desktop");
    const QString iconPath = QStringLiteral("usr/share/icons/hicolor/256x256/apps/") + id + QStringLiteral(".png");
    QByteArray program(1 << 20, '\0');
    for (qsizetype at = 0; at < program.size(); ++at)
        program[at] = char((quint64(at) * 2654435761u + quint64(index) * 40503u) >> 13);
    bool written = home.write(tree + entryPath, "[Desktop Entry]\nType=Application\nName=" + name.toUtf8()
                                                    + "\nExec=" + name.toLower().toUtf8()
                                                    + " %F\nIcon=" + id.toUtf8() + "\nCategories=Utility;\n")
        && home.write(tree + iconPath, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24 * 1024, char(index)))
        && home.write(tree + QStringLiteral("AppRun"), "#!/bin/sh\nexec \"$APPDIR/usr/bin/app\" \"$@\"\n")
        && home.write(tree + QStringLiteral("usr/bin/app"), program);
    for (int library = 0; written && library < 300; ++library)
        written = home.write(tree + QStringLiteral("usr/lib/lib%1.so").arg(library), QByteArray(2048, char(library)));
    const QString root = home.path(tree);
    return written && QFile::link(entryPath, root + id + QStringLiteral(".desktop"))
        && QFile::link(iconPath, root + QStringLiteral(".DirIcon"))
        && home.packAppImage(fileName, ElfImages::elfWithUpdateInformation(
                                           "gh-releases-zsync|bench|" + name.toUtf8() + "|latest|*.AppImage.zsync"));
}

// Cold for both sides alike: the files' pages leave the page cache.
void evictAppImages(const QStringList& paths)
{
    for (const QString& path : paths) {
        const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        ::fdatasync(file);
        ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        ::close(file);
    }
}

double childrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return Bench::secondsOf(usage.ru_utime) + Bench::secondsOf(usage.ru_stime);
}

void AppImageIdentitiesCold(benchmark::State& state)
{
    const QString unsquashfs = QStandardPaths::findExecutable(QStringLiteral("unsquashfs"));
    if (!UninstallerFixtureHome::hasSquashfsTools()) {
        state.SkipWithError("mksquashfs and unsquashfs are not installed (scripts/setup installs squashfs-tools)");
        return;
    }
    UninstallerFixtureHome home;
    QStringList paths;
    QList<qint64> offsets;
    for (int index = 0; index < identityAppImages; ++index) {
        if (!home.isValid() || !addBenchAppImage(home, index)) {
            state.SkipWithError("the AppImages could not be made");
            return;
        }
        paths.append(home.appImageFolder() + QStringLiteral("/App%1.AppImage").arg(index, 2, 10, QLatin1Char('0')));
        offsets.append(Core::AppImageHeader::squashfsOffsetOf(paths.last()).value_or(-1));
    }
    int identified = 0;
    const auto ours = [&] {
        evictAppImages(paths);
        Core::AppImageFile reader;
        const double childrenBefore = childrenCpuSeconds();
        Bench::RunCost cost = Bench::timeInProcess([&] {
            identified = 0;
            for (const QString& path : paths)
                identified += reader.read(path).has_value() ? 1 : 0;
        });
        cost.cpuSeconds += childrenCpuSeconds() - childrenBefore;
        return cost;
    };
    const auto listings = [&]() -> std::optional<Bench::RunCost> {
        evictAppImages(paths);
        Bench::RunCost total;
        for (qsizetype index = 0; index < paths.size(); ++index) {
            const auto listed = Bench::timeProgram(
                unsquashfs, {QStringLiteral("-l"), QStringLiteral("-o"), QString::number(offsets.at(index)), paths.at(index)});
            if (!listed)
                return std::nullopt;
            total.wallSeconds += listed->wallSeconds;
            total.cpuSeconds += listed->cpuSeconds;
        }
        return total;
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, listings);
    state.counters["identified"] = identified;
    if (identified != identityAppImages)
        state.SkipWithError("not every AppImage was identified");
    Bench::reportPairs("identities of 50 AppImages, read cold", "unsquashfs -l -o of each", pairs,
                       {1.5, std::nullopt, "wall <= 1.5x unsquashfs -l"},
                       "cold (a new reader; each file's pages evicted before every run)");
}
BENCHMARK(AppImageIdentitiesCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
