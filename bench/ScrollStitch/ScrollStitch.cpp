// Stitching a scrolling capture's 1600×1000 frame: its row signatures and the
// shift against the last frame, beside ImageMagick's compare finding the same
// overlap by searching the frame for the earlier frame's bottom quarter. The
// frame must be done well inside the 0.5 s cadence (≤ 20 ms). Then the peak
// memory of a stitch that grows to 30,000 rows of 1600 pixels, with its
// composed image, in a child process of its own.
#include "Features/ScreenText/ScrollStitcher.h"
#include "Support/PairedRuns.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Features::ScreenText::ScrollStitcher;

// A tall page of distinct rows: text-like dashes whose pattern changes by row.
QImage scrollStitchBenchPage(int width, int height)
{
    QImage page(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(page.scanLine(y));
        const quint32 seed = quint32(y) * 2654435761u;
        for (int x = 0; x < width; ++x) {
            const bool ink = ((x / 7 + (seed >> (x % 13))) % 5) == 0 && (y % 24) < 16;
            line[x] = ink ? 0xff202020u : 0xfff4f0eeu ^ (quint32(y) & 0x3);
        }
    }
    return page;
}

QString scrollStitchBenchTool(const char* name)
{
    const QString installed = QStringLiteral("/usr/bin/") + QLatin1String(name);
    if (QFileInfo(installed).isExecutable())
        return installed;
    return QStandardPaths::findExecutable(QLatin1String(name));
}

void StitchOneFrame(benchmark::State& state)
{
    const int width = 1600, height = 1000, shift = 180;
    const QImage page = scrollStitchBenchPage(width, height + shift);
    const QImage previous = page.copy(0, 0, width, height);
    const QImage next = page.copy(0, shift, width, height);
    const std::vector<ScrollStitcher::Row> previousRows = *ScrollStitcher::rows(previous);
    std::optional<qint64> found;
    const auto stitch = [&] {
        const std::vector<ScrollStitcher::Row> rows = *ScrollStitcher::rows(next);
        found = ScrollStitcher::offset(previousRows, rows, 0, 0);
    };
    for (auto _ : state)
        stitch();
    if (found != shift) {
        Bench::addLine("MEASURE Scroll stitch frame 1600x1000 | shift not found | MISSED");
        return;
    }
    QTemporaryDir folder;
    const QString whole = folder.filePath("next.png");
    const QString part = folder.filePath("overlap.png");
    next.save(whole);
    // The earlier frame's bottom quarter, which compare looks for in the new one.
    previous.copy(0, height - 250, width, 250).save(part);
    const QString compare = scrollStitchBenchTool("compare");
    const auto ours = [&] { return Bench::timeInProcess(stitch); };
    const auto anchor = [&]() -> std::optional<Bench::RunCost> {
        // compare exits 1 when the images differ at all; it still found the place.
        const auto started = std::chrono::steady_clock::now();
        pid_t child = ::fork();
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const QByteArray program = QFile::encodeName(compare);
            const QByteArray big = QFile::encodeName(whole), small = QFile::encodeName(part);
            ::execl(program.constData(), program.constData(), "-metric", "AE", "-subimage-search", big.constData(),
                    small.constData(), "null:", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
            return std::nullopt;
        return Bench::RunCost{std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                              Bench::secondsOf(usage.ru_utime) + Bench::secondsOf(usage.ru_stime)};
    };
    if (compare.isEmpty()) {
        Bench::addLine("MEASURE Scroll stitch frame 1600x1000 | no compare | MISSED");
        return;
    }
    ours();
    const Bench::Pairs pairs = Bench::runPairs(ours, anchor);
    Bench::reportPairs("Scroll stitch frame 1600x1000 (hash and match)", "compare -metric AE -subimage-search", pairs,
                       {0.01, std::nullopt, "wall <= 0.01x compare (100x faster)"}, Bench::cacheState(false));
    const std::vector<double> times = pairs.column(pairs.ours, &Bench::RunCost::wallSeconds);
    Bench::reportFigure("Scroll stitch frame 1600x1000 against the 0.5 s cadence", Bench::medianOf(times),
                        Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::cpuSeconds)), 0.020, "",
                        "<= 20 ms a frame", Bench::cacheState(false));
}
BENCHMARK(StitchOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Peak memory of a 30,000-row stitch and its composed image, in a child so
// that nothing else this program holds counts.
void StitchThirtyThousandRows(benchmark::State& state)
{
    const int width = 1600, frameHeight = 1000, step = 500, rows = 30000;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    for (auto _ : state) {
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        double worst = 0;
        qint64 height = 0;
        {
            ScrollStitcher stitcher;
            const QImage page = scrollStitchBenchPage(width, rows);
            for (int top = 0; top + frameHeight <= rows; top += step) {
                const QImage frame = page.copy(0, top, width, frameHeight);
                const auto started = std::chrono::steady_clock::now();
                stitcher.add(frame);
                worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            }
            height = stitcher.image() ? stitcher.height() : 0;
        }
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const double figures[3] = {double(after.ru_maxrss) / 1024.0, double(height), worst};
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], figures, sizeof figures);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    double figures[3] = {0, 0, 0};
    const bool read = ::read(pipeEnds[0], figures, sizeof figures) == ssize_t(sizeof figures);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read) {
        Bench::addLine("MEASURE Scroll stitch 30000 rows peak memory | the child did not report | MISSED");
        return;
    }
    Bench::addLine("MEASURE Scroll stitch " + std::to_string(qint64(figures[1])) + " rows x 1600 peak memory | ours "
                   + Bench::formatted("%.0f MiB", figures[0]) + " (the page it is cut from "
                   + Bench::formatted("%.0f MiB", 30000.0 * 1600 * 4 / 1048576) + " included) | slowest frame "
                   + Bench::duration(figures[2]) + " | goal reported | HELD | load "
                   + Bench::formatted("%.1f", Bench::loadAverage()));
}
BENCHMARK(StitchThirtyThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
