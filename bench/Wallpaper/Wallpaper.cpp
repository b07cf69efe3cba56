// The wallpaper, beside the tools a person would run instead: a set through
// GNOME's settings in this process (keyfile backend) next to one
// `gsettings set` process, which it should beat tenfold; a set through the
// xwallpaper backend next to xwallpaper alone, within 10 %; listing and
// sorting a folder of 10,000 names next to `ls -1v`, which it should match;
// and one page of scrolling through a 2,000-tile gallery, painted, within
// 16 ms. The xwallpaper and gallery cases need a display: run under xvfb-run.
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Wallpaper/UI/WallpaperGalleryView.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"
#include "Features/Wallpaper/WallpaperLibrary.h"
#include "Platform/Desktop/Wallpaper/GnomeWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/XWallpaperBackend.h"
#include "Support/MemoryUserDefaults.h"
#include "UI/Kit/FilePicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Two small pictures to alternate between.
struct BenchPictures {
    BenchPictures()
    {
        for (int index = 0; index < 2; ++index) {
            QImage image(320, 200, QImage::Format_RGB32);
            image.fill(index ? Qt::darkBlue : Qt::darkGreen);
            paths.append(folder.filePath(QStringLiteral("sea %1.png").arg(index)));
            image.save(paths.last(), "PNG");
        }
    }
    QTemporaryDir folder;
    QStringList paths;
};

// The GNOME keyfile in a folder of this run, in memory where the machine
// has a memory file system, so that both sides measure the write and not
// the disk's flush; GLib settles both once per process.
const QString& keyfileHome()
{
    static QTemporaryDir config(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm/tessary-bench-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tessary-bench-XXXXXX"));
    static const bool set = [] {
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        return true;
    }();
    Q_UNUSED(set);
    static const QString path = config.path();
    return path;
}

bool runs(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class BenchPicker : public UI::FilePicker {
public:
    QStringList openFiles(QWidget*, const UI::FilePickerRequest&) override { return {}; }
    QString chooseFolder(QWidget*, const UI::FilePickerRequest&) override { return {}; }
    QString saveFile(QWidget*, const UI::FilePickerRequest&) override { return {}; }
};

// A desktop that shows whatever it is given, for the gallery.
class BenchDesktop : public Platform::WallpaperBackend {
public:
    Platform::WallpaperScreens screens() const override { return {{QStringLiteral("screen"), {}, 0}}; }
    bool canSet() const override { return true; }
    std::optional<Platform::DesktopWallpaper> current(const Platform::WallpaperScreen&) override { return std::nullopt; }
    int set(const QString&, const Platform::WallpaperScreens&) override { return 0; }
    bool putBack(const Platform::DesktopWallpaper&, const Platform::WallpaperScreen&) override { return true; }
    void openSettings() override {}
};

} // namespace

static void WallpaperSetThroughGnomeSettings(benchmark::State& state)
{
    keyfileHome();
    if (!Platform::Linux::GnomeWallpaperBackend::isAvailable()) {
        state.SkipWithError("gsettings-desktop-schemas is not installed");
        return;
    }
    BenchPictures pictures;
    Platform::Linux::GnomeWallpaperBackend backend;
    int turn = 0;
    for (auto _ : state) {
        if (backend.set(pictures.paths.at(turn++ % 2), {{QStringLiteral("screen"), {}, 0}}) != 0) {
            state.SkipWithError("GSettings refused the picture");
            return;
        }
    }
}
BENCHMARK(WallpaperSetThroughGnomeSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void GSettingsSetPictureUriProcess(benchmark::State& state)
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        state.SkipWithError("gsettings is not installed (libglib2.0-bin)");
        return;
    }
    BenchPictures pictures;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), keyfileHome());
    int turn = 0;
    for (auto _ : state) {
        const QString uri = QString::fromUtf8(QUrl::fromLocalFile(pictures.paths.at(turn++ % 2)).toEncoded());
        if (!runs(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                              QStringLiteral("picture-uri"), uri},
                  environment)) {
            state.SkipWithError("gsettings could not set the key");
            return;
        }
    }
}
BENCHMARK(GSettingsSetPictureUriProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void WallpaperSetThroughXWallpaper(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xwallpaper"));
    if (tool.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("Needs xwallpaper and a display: run under xvfb-run");
        return;
    }
    BenchPictures pictures;
    Platform::Linux::XWallpaperBackend backend(tool);
    int turn = 0;
    for (auto _ : state) {
        if (backend.set(pictures.paths.at(turn++ % 2), {{QStringLiteral("screen"), {}, 0}}) != 0) {
            state.SkipWithError("xwallpaper refused the output \"screen\"");
            return;
        }
    }
}
BENCHMARK(WallpaperSetThroughXWallpaper)->Unit(benchmark::kMillisecond)->UseRealTime();

static void XWallpaperAlone(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xwallpaper"));
    if (tool.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("Needs xwallpaper and a display: run under xvfb-run");
        return;
    }
    BenchPictures pictures;
    int turn = 0;
    for (auto _ : state) {
        if (!runs(tool, {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--zoom"),
                         pictures.paths.at(turn++ % 2)})) {
            state.SkipWithError("xwallpaper refused the output \"screen\"");
            return;
        }
    }
}
BENCHMARK(XWallpaperAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// 10,000 files named as cameras and people name them, made once.
const QString& tenThousandNames()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        for (int index = 0; index < 10'000; ++index) {
            const QString name = index % 3 == 0   ? QStringLiteral("IMG_%1.JPG").arg(index)
                                 : index % 3 == 1 ? QStringLiteral("holiday %1.jpeg").arg(index)
                                                  : QStringLiteral("Scan-%1.png").arg(index);
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        return true;
    }();
    Q_UNUSED(made);
    static const QString path = folder.path();
    return path;
}

} // namespace

static void WallpaperListAndSortTenThousand(benchmark::State& state)
{
    const QString folder = tenThousandNames();
    for (auto _ : state) {
        QStringList images = Features::Wallpaper::WallpaperLibrary::images(folder);
        benchmark::DoNotOptimize(images);
    }
}
BENCHMARK(WallpaperListAndSortTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

static void LsVersionSortTenThousand(benchmark::State& state)
{
    const QString folder = tenThousandNames();
    for (auto _ : state) {
        if (!runs(QStringLiteral("ls"), {QStringLiteral("-1v"), folder})) {
            state.SkipWithError("ls failed");
            return;
        }
    }
}
BENCHMARK(LsVersionSortTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page down through 2,000 tiles whose previews are made, painted.
static void WallpaperGalleryScrollTwoThousand(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("No display: run under xvfb-run");
        return;
    }
    QTemporaryDir folder;
    for (int index = 0; index < 2'000; ++index) {
        QFile file(folder.filePath(QStringLiteral("photo %1.jpg").arg(index)));
        file.open(QIODevice::WriteOnly);
    }
    BenchDesktop desktop;
    MemoryUserDefaults settings;
    Core::SettingsRules rules(settings);
    QTemporaryDir stateFolder;
    Core::SystemStateRecord record(stateFolder.filePath(QStringLiteral("system-state.json")));
    Core::WallpaperService wallpaper(desktop, rules, record);
    Features::Wallpaper::WallpaperGalleryService gallery(wallpaper, rules);
    QImage preview(440, 280, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    Core::ThumbnailCache thumbnails([preview](const QString&, const QDateTime&, QSize) { return std::optional(preview); },
                                     400, Core::ThumbnailCache::Emptying::wholeAtLimit, 2.0);
    BenchPicker picker;
    Features::Wallpaper::WallpaperGalleryView view(gallery, thumbnails, picker);
    view.resize(720, 520);
    view.show();
    gallery.choose(folder.path());
    QElapsedTimer waited;
    waited.start();
    while ((gallery.isBusy() || gallery.images().size() < 2'000) && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QScrollBar* bar = view.grid()->verticalScrollBar();
    QImage canvas(view.grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Previews of every page made before timing, as after a first scroll through.
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        view.grid()->viewport()->render(&canvas);
        QCoreApplication::processEvents();
    }
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        view.grid()->viewport()->render(&canvas);
    }
    state.counters["tiles"] = double(gallery.images().size());
}
BENCHMARK(WallpaperGalleryScrollTwoThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

