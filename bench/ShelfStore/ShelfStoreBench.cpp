// The shelf's store. One add of 200 TIFF screenshots of 2560 × 1600, beside
// `convert x.tiff x.png` and `sha256sum x.png` for each (goal: at most 0.5
// of their time); a shelf of 5,000 items saved after one change, beside
// `jq -c .` rewriting the same file (goal: no slower). Meanwhile the GUI
// thread's longest pause is noted (goal: at most 16 ms), with how much of it
// the thread ran, waited for a core or was blocked. The count of
// screenshots can be lowered with TESSARY_SHELF_BENCH_IMAGES.
#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfService.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PairedRuns.h"

#include "../../tests/Support/LongestEventLoopPause.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <random>

using Features::Shelf::ShelfIncoming;
using Features::Shelf::ShelfItem;
using Features::Shelf::ShelfService;

namespace {

int shelfBenchImageCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("TESSARY_SHELF_BENCH_IMAGES", &ok);
    return ok && count > 0 ? count : 200;
}

// Screenshot-like pictures: flat panels, text-like rows of noise, each one
// different so that none is stored twice.
QByteArray shelfBenchScreenshot(int seed)
{
    QImage image(2560, 1600, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    std::mt19937 random{uint32_t(seed)};
    std::uniform_int_distribution<int> shade(0, 255);
    for (int row = 40 + seed % 7; row < 1600; row += 24) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 80; x < 2400; ++x)
            line[x] = (x / 6 + row + seed) % 5 == 0 ? qRgb(shade(random) / 4, shade(random) / 4, shade(random) / 4) : line[x];
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.write(image);
    return bytes;
}

struct ShelfBenchImages {
    QTemporaryDir folder;
    QList<QByteArray> tiffs;
    ShelfBenchImages()
    {
        for (int index = 0; index < shelfBenchImageCount(); ++index) {
            tiffs.append(shelfBenchScreenshot(index));
            QFile file(folder.filePath(QStringLiteral("shot-%1.tiff").arg(index)));
            if (file.open(QIODevice::WriteOnly))
                file.write(tiffs.last());
        }
    }
};

ShelfBenchImages& shelfBenchImages()
{
    static ShelfBenchImages images;
    return images;
}

// The longest pause of an event loop with nothing to do: what the machine's
// load alone costs the GUI thread.
LongestEventLoopPause::Gap shelfBenchIdlePause()
{
    LongestEventLoopPause pause;
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    return pause.longest();
}

std::string shelfBenchMs(qint64 nanoseconds)
{
    return Bench::formatted("%.1f", double(nanoseconds) / 1e6) + " ms";
}

// What the thread did inside a pause: ran, waited for a core, or slept past
// the timer's interval (blocked).
std::string shelfBenchInside(const LongestEventLoopPause::Gap& gap)
{
    return "ran " + shelfBenchMs(gap.runningNs) + ", waited for a core " + shelfBenchMs(gap.waitingNs) + ", blocked "
           + shelfBenchMs(gap.blockedNs());
}

} // namespace

static void ShelfImagesBesideConvert(benchmark::State& state)
{
    ShelfBenchImages& images = shelfBenchImages();
    QList<ShelfIncoming> incoming;
    for (const QByteArray& tiff : images.tiffs)
        incoming.append(ShelfIncoming::image(tiff));
    // The fakes are built for tests only: settings in a file of their own.
    QTemporaryDir settingsFolder;
    Platform::Linux::FileUserDefaults store{settingsFolder.filePath(QStringLiteral("settings.plist"))};
    Core::SettingsRules settings(store);
    LongestEventLoopPause::Gap longestPause;
    LongestEventLoopPause::Gap longestOwnPause;
    const LongestEventLoopPause::Gap idlePause = shelfBenchIdlePause();
    const auto ours = [&] {
        QTemporaryDir shelf;
        ShelfService service(shelf.path(), settings);
        LongestEventLoopPause pause;
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            QEventLoop loop;
            service.add(incoming, [&loop] { loop.quit(); });
            loop.exec();
        });
        if (pause.longest().wallNs > longestPause.wallNs)
            longestPause = pause.longest();
        const LongestEventLoopPause::Gap own = pause.longestApartFromWaits();
        if (own.wallNs - own.waitingNs > longestOwnPause.wallNs - longestOwnPause.waitingNs)
            longestOwnPause = own;
        service.flush();
        return cost;
    };
    const QString script = QStringLiteral(
        "cd \"$1\" && for f in *.tiff; do /usr/bin/convert \"$f\" \"$f.png\" && sha256sum \"$f.png\" > /dev/null; done; rm -f *.png");
    const auto anchor = [&] {
        return Bench::timeProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), images.folder.path()});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor);
    const std::string name = std::to_string(images.tiffs.size()) + " TIFF screenshots of 2560x1600 put on the shelf";
    Bench::reportPairs(name, "convert + sha256sum", pairs, {0.5, std::nullopt, "time <= 0.5x convert + sha256sum"}, "warm");
    Bench::reportFigure("GUI thread's longest pause while they are stored", double(longestPause.wallNs) / 1e9, 0, 0.016,
                        "inside it " + shelfBenchInside(longestPause) + "; idle loop's longest pause "
                            + shelfBenchMs(idlePause.wallNs) + " (" + shelfBenchInside(idlePause) + ")",
                        "<= 16 ms", "warm");
    // The same apart from waits for a core, which follow the machine's other
    // work and its kernel's preemption rather than anything of ours.
    Bench::reportFigure("GUI thread's longest pause while they are stored, apart from waits for a core",
                        double(longestOwnPause.wallNs - longestOwnPause.waitingNs) / 1e9, 0, 0.016,
                        "that pause " + shelfBenchMs(longestOwnPause.wallNs) + ": " + shelfBenchInside(longestOwnPause),
                        "<= 16 ms", "warm");
}
BENCHMARK(ShelfImagesBesideConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void ShelfSaveBesideJq(benchmark::State& state)
{
    QTemporaryDir folder;
    QList<ShelfItem> items;
    for (int index = 0; index < 5000; ++index) {
        Core::Payload payload = index % 3 == 0 ? Core::Payload::files({{QStringLiteral("/home/ann/Documents/report %1.pdf").arg(index)}})
                                : index % 3 == 1 ? Core::Payload::text(QStringLiteral("https://www.example.org/page/%1").arg(index))
                                                 : Core::Payload::text(QStringLiteral("A note, number %1,\nwith a second line").arg(index));
        items.append(ShelfItem{QUuid::createUuid(), payload, QDateTime::currentDateTimeUtc()});
    }
    QFile file(folder.filePath(QStringLiteral("shelf.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(Core::JsonRecords::encodeList(items)) <= 0) {
        state.SkipWithError("could not write the list");
        return;
    }
    file.close();
    QTemporaryDir settingsFolder;
    Platform::Linux::FileUserDefaults store{settingsFolder.filePath(QStringLiteral("settings.plist"))};
    Core::SettingsRules settings(store);
    ShelfService service(folder.path(), settings);
    int turn = 0;
    // The change, then waiting for the queue to have written the file.
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            service.add({ShelfIncoming::text(QStringLiteral("change %1").arg(turn++))});
            service.flush();
        });
    };
    const QString script = QStringLiteral("jq -c . \"$1\" > \"$1.new\" && mv \"$1.new\" \"$1\"");
    const QString copy = folder.filePath(QStringLiteral("copy.json"));
    QFile::copy(file.fileName(), copy);
    const auto anchor = [&] {
        return Bench::timeProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), copy});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor);
    Bench::reportPairs("a shelf of 5,000 items saved after one change", "jq -c", pairs, {1.0, std::nullopt, "time <= jq -c"}, "warm");
}
BENCHMARK(ShelfSaveBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
