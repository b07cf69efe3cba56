// The panel's Disks, Recent Files and Clipboard sections: from an XTest click
// on a stand-in of the panel's tile to the first paint of the section made
// and shown in a frameless window (8 volumes with health; 30 files with
// their thumbnails cached and 5 downloads in progress; a history of 2,000
// entries), each beside a bare frameless window of the same size shown from
// the same kind of click, taking turns in the same run. Target: one frame
// (16 ms). Then 60 s with the Disks section on screen and its service
// publishing every second, beside btop refreshing every second in a
// detached tmux: CPU time of each over the same minute. Needs an X server:
// run it under xvfb-run.
#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/UI/ClipboardSection.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/UI/DisksSection.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Platform/Storage/FileOpeners.h"
#include "Platform/Storage/VolumeEjector.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/OnScreen.h"
#include "Support/QuietClipboardSurroundings.h"
#include "Support/XTestConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace Features;

namespace {

constexpr QPoint tileAt(600, 40);

class NoEjecting : public Platform::VolumeEjector {
public:
    void eject(const QString&, std::function<void(Base::Result<void>)> done) override { done({}); }
};

class NoOpeners : public Platform::FileOpeners {
public:
    QStringList applications(const QString&) override { return {}; }
    std::optional<QString> defaultApplication(const QString&) override { return std::nullopt; }
    QString displayName(const QString& id) override { return id; }
    Base::Result<void> open(const QString&, const QString&) override { return {}; }
};

// The tile's stand-in: a small window that acts on a primary click without
// taking the focus.
class TileStandIn : public QWidget {
public:
    explicit TileStandIn(std::function<void()> clicked)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
        , m_clicked(std::move(clicked))
    {
        setGeometry(QRect(tileAt, QSize(24, 24)));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkGray); }

private:
    std::function<void()> m_clicked;
};

double medianMilliseconds(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0;
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2] * 1000;
}

// Eight volumes, each with a drive report; the rates change at every poll.
struct DisksFixture {
    int polls = 0;
    NoEjecting ejector;
    Core::SharedTick tick;
    Disks::DiskService service{tick,
                               {[this] { return volumes(); }, [this](const QString&) { return counters(); },
                                [](const QString&) {
                                    Disks::DiskHealth health;
                                    health.percentageUsed = 4;
                                    health.availableSpare = 100;
                                    health.availableSpareThreshold = 10;
                                    health.temperatureCelsius = 38;
                                    health.powerOnHours = 1200;
                                    return std::optional(health);
                                }},
                               ejector, [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; }};

    QList<Disks::Disk> volumes() const
    {
        QList<Disks::Disk> disks;
        for (int index = 0; index < 8; ++index) {
            Disks::Disk disk;
            disk.id = QStringLiteral("sd%1").arg(QChar(u'a' + index));
            disk.url = QStringLiteral("/media/bench/Volume %1").arg(index);
            disk.name = QStringLiteral("Volume %1").arg(index);
            disk.format = QStringLiteral("Ext4");
            disk.isInternal = index < 2;
            disk.isEjectable = index >= 2;
            disk.totalBytes = 1'000'000'000'000;
            disk.freeBytes = 100'000'000'000 * (index + 1);
            disks.append(disk);
        }
        return disks;
    }
    std::optional<Disks::DiskService::Counters> counters()
    {
        ++polls;
        return Disks::DiskService::Counters{qint64(polls) * 1'000'000, qint64(polls) * 500'000};
    }
};

// Thirty files in a watched folder with their thumbnails already made, and
// five downloads in progress.
struct RecentFilesFixture {
    QTemporaryDir folder;
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    NoOpeners openers;
    RecentFiles::ScreenCaptureMarker marker{[](const QString&, const char*) { return false; }};
    RecentFiles::RecentFilesService service{
        defaults.rules(), openers, marker,
        {[this] { return QList<RecentFiles::WatchedFolder>{{folder.path(), QStringLiteral("Downloads")}}; },
         [this] { return std::optional(folder.path()); }, {}, {}, 0}};
    Core::ThumbnailCache thumbnails{[](const QString&, const QDateTime&, QSize pixels) {
                                               QImage image(pixels, QImage::Format_RGB32);
                                               image.fill(QColor(70, 130, 180));
                                               return std::optional(image);
                                           },
                                           300, Core::ThumbnailCache::Emptying::wholeAtLimit, 1.0};
    RecentFiles::FileIconCache icons;
    RecentFiles::DownloadsMonitor downloads{[this] { return QStringList{folder.path()}; }, {},
                                            [this](const QStringList&) {
                                                QList<RecentFiles::PartialDownloadScan> scans;
                                                for (int index = 0; index < 5; ++index)
                                                    scans.append({folder.filePath(QStringLiteral("film %1.mp4.crdownload").arg(index)),
                                                                  QStringLiteral("Downloads"),
                                                                  {RecentFiles::PartialDownloadName::Browser::chromium,
                                                                   QStringLiteral("film %1.mp4").arg(index)},
                                                                  qint64(index + 1) * 10'000'000});
                                                return scans;
                                            }};

    RecentFilesFixture()
    {
        store.setObject(QStringLiteral("recentFiles.count"), 30);
        for (int index = 0; index < 30; ++index) {
            QFile file(folder.filePath(QStringLiteral("Screenshot %1.png").arg(index, 2, 10, QChar(u'0'))));
            if (file.open(QIODevice::WriteOnly))
                file.write("png");
        }
        service.start();
        runEventsFor(std::chrono::milliseconds(1500));
        for (const RecentFiles::RecentFile& file : service.files())
            thumbnails.thumbnail(file.url, file.modifiedAt, QSize(44, 32));
        runEventsFor(std::chrono::milliseconds(500));
    }
};

// A history of 2,000 texts.
struct ClipboardFixture {
    QTemporaryDir folder;
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    Clipboard::ClipboardSettings settings{defaults};
    QuietPasteboard pasteboard;
    NoFrontApplication frontmost;
    NoSecureInput secureInput;
    Clipboard::ClipboardStore history{folder.path(), Clipboard::ClipboardImageStore(folder.filePath(QStringLiteral("images")))};
    Clipboard::ClipboardMonitor monitor{pasteboard, frontmost, secureInput, settings,
                                        Clipboard::ClipboardImageStore(folder.filePath(QStringLiteral("images"))), {}};
    Clipboard::ClipboardHistoryService service{history, monitor, settings};

    ClipboardFixture()
    {
        store.setObject(QStringLiteral("clipboard.maxEntries"), 2000);
        for (int index = 0; index < 2000; ++index)
            service.record({Core::Payload::text(QStringLiteral("Copied text number %1, with a few words more").arg(index)),
                            QStringLiteral("org.example.Editor"), QStringLiteral("Editor")});
    }
};

// A section's window as the panel frames it: frameless, 360 wide.
struct SectionWindow {
    std::function<QWidget*()> make;
    std::unique_ptr<QWidget> window;

    void show()
    {
        window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(make());
        window->setFixedWidth(360);
        window->move(tileAt + QPoint(-160, 30));
        window->show();
    }
    void close() { window.reset(); }
};

void timeSection(benchmark::State& state, const std::function<QWidget*()>& make)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    XTestConnection clicker;
    if (!clicker.isAvailable()) {
        state.SkipWithError("the X server has no XTest");
        return;
    }
    SectionWindow section{make, {}};
    QWidget bare(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bool showSection = true;
    TileStandIn tile([&] {
        if (showSection) {
            section.show();
        } else {
            bare.move(tileAt + QPoint(-160, 30));
            bare.show();
        }
    });
    tile.show();
    const auto settle = [] { runEventsFor(std::chrono::milliseconds(150)); };
    // Untimed first showings: the mapping paid once in an application's life.
    section.show();
    settle();
    bare.resize(section.window->size());
    section.close();
    bare.show();
    settle();
    bare.hide();
    settle();

    const auto time = [&](bool ofSection) -> std::optional<double> {
        showSection = ofSection;
        FirstExpose paint([&](const QWindow* window) {
            return ofSection ? section.window && window == section.window->windowHandle() : window == bare.windowHandle();
        });
        QElapsedTimer clock;
        clock.start();
        clicker.click(tile.geometry().center());
        while (!paint.exposed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return paint.exposed ? std::optional(double(clock.nsecsElapsed()) / 1e9) : std::nullopt;
    };
    std::vector<double> sectionTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const std::optional<double> sectionTime = time(true);
        section.close();
        settle();
        const std::optional<double> bareTime = time(false);
        bare.hide();
        settle();
        if (!sectionTime || !bareTime) {
            state.SkipWithError("no paint within 2 s");
            break;
        }
        state.SetIterationTime(*sectionTime);
        sectionTimes.push_back(*sectionTime);
        bareTimes.push_back(*bareTime);
    }
    const double sectionMedian = medianMilliseconds(std::move(sectionTimes));
    const double bareMedian = medianMilliseconds(std::move(bareTimes));
    state.counters["section_ms"] = sectionMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? sectionMedian / bareMedian : 0;
}

void DisksSectionFromTileClick(benchmark::State& state)
{
    DisksFixture disks;
    disks.service.start(1);
    runEventsFor(std::chrono::milliseconds(1200));
    timeSection(state, [&] { return new Disks::DisksSection(disks.service, {}); });
    disks.service.stop();
}
BENCHMARK(DisksSectionFromTileClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void RecentFilesSectionFromTileClick(benchmark::State& state)
{
    RecentFilesFixture files;
    timeSection(state, [&] {
        return new RecentFiles::RecentFilesSection(files.service, files.thumbnails, files.icons, files.downloads, {});
    });
    state.counters["files"] = double(files.service.files().size());
}
BENCHMARK(RecentFilesSectionFromTileClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void ClipboardSectionFromTileClick(benchmark::State& state)
{
    ClipboardFixture clipboard;
    timeSection(state, [&] { return new Clipboard::ClipboardSection(clipboard.service, {}); });
    state.counters["entries"] = double(clipboard.service.entries().size());
}
BENCHMARK(ClipboardSectionFromTileClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// utime + stime of a process, in seconds.
double cpuSeconds(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// A minute with the Disks section on screen and its service publishing each
// second, beside btop at its one-second refresh in a detached tmux.
void DisksSectionOpenForAMinuteBesideBtop(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    QTemporaryDir btopHome;
    QDir(btopHome.path()).mkpath(QStringLiteral("btop"));
    QFile config(btopHome.filePath(QStringLiteral("btop/btop.conf")));
    if (config.open(QIODevice::WriteOnly))
        config.write("update_ms = 1000\n");
    config.close();
    const QString socket = QStringLiteral("tessary-sections-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), btopHome.path());
    QProcess tmux;
    tmux.setProcessEnvironment(environment);
    tmux.start(QStringLiteral("tmux"), {"-L", socket, "new-session", "-d", "-x", "160", "-y", "48", "exec btop"});
    tmux.waitForFinished();
    QProcess panes;
    panes.start(QStringLiteral("tmux"), {"-L", socket, "list-panes", "-F", "#{pane_pid}"});
    panes.waitForFinished();
    const QString btop = QString::fromUtf8(panes.readAll()).trimmed();
    const auto stopTmux = [&socket] { QProcess::execute(QStringLiteral("tmux"), {"-L", socket, "kill-server"}); };
    if (btop.isEmpty()) {
        stopTmux();
        state.SkipWithError("btop could not be started in tmux");
        return;
    }
    DisksFixture disks;
    disks.service.start(1);
    SectionWindow section{[&] { return new Disks::DisksSection(disks.service, {}); }, {}};
    section.show();
    runEventsFor(std::chrono::seconds(3));
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (auto _ : state) {
        const double ownBefore = cpuSeconds(self);
        const double btopBefore = cpuSeconds(btop);
        const int pollsBefore = disks.polls;
        // An event loop that sleeps between events: the harness's own polling
        // loop would spin and count itself.
        QEventLoop minute;
        QTimer::singleShot(std::chrono::seconds(60), &minute, &QEventLoop::quit);
        minute.exec();
        state.counters["section_cpu_s"] = cpuSeconds(self) - ownBefore;
        state.counters["btop_cpu_s"] = cpuSeconds(btop) - btopBefore;
        state.counters["publishes"] = double(disks.polls - pollsBefore) / 8;
    }
    section.close();
    disks.service.stop();
    stopTmux();
}
BENCHMARK(DisksSectionOpenForAMinuteBesideBtop)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
