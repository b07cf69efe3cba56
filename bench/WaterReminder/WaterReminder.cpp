// The water reminder's hot paths. Run under xvfb-run; the window judgement
// and the showing need the X server, the frame does not.
//
// WaterFrame: one frame (pose, rig, drawing with the shadow and the halo) at
// a device pixel ratio of 2; p99 within 2 ms and at most a fifth of
// rsvg-convert rasterising the same frame (exported through QSvgGenerator)
// at the same size. The p99 judged is of frames made as the presenter makes
// them: from a 60 Hz timer in an event loop that sleeps between them, over
// a whole performance. Frames made back to back are reported beside it, as
// is each paced frame's own CPU time (this thread's): on a machine loaded
// past its cores, back-to-back frames measure the scheduler's time slices
// more than the frame.
//
// WaterJudge: the window list read and one full-screen judgement over 50
// windows of 10 clients under openbox, beside `wmctrl -lpG` run as a
// process; at most a tenth of it.
//
// WaterShowing: a whole 14 s showing on screen, this process's CPU time from
// /proc/self/stat; at most 15 % of one core.
#include "Core/Windows/FullScreenJudge.h"
#include "Features/WaterReminder/UI/WaterCharacterArt.h"
#include "Features/WaterReminder/UI/WaterReminderPresenter.h"
#include "Features/WaterReminder/WaterCharacterPose.h"
#include "Features/WaterReminder/WaterCharacterRig.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/ClientWindowsDesktop.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <unistd.h>

// Every C++ allocation in this process counted, to show how many a paced
// frame makes.
namespace {
std::atomic<long> waterBenchAllocations{0};
}

void* operator new(std::size_t size)
{
    waterBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace Features::WaterReminder;

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// A figure reported beside the judged ones, for context.
void reportContext(const std::string& name, double seconds, const std::string& detail)
{
    Bench::addLine("MEASURE " + name + " | ours " + Bench::duration(seconds) + " | " + detail
                   + " | reported as context, no goal | cache " + Bench::cacheState(false) + " | load "
                   + Bench::formatted("%.1f", Bench::loadAverage()));
}

struct WaterFrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> allocations;
};

// `count` frames over a whole performance, each when a 60 Hz precise timer
// fires, as the presenter's does; the thread sleeps in the event loop in
// between.
WaterFrameTimes waterPacedFrames(const QSizeF& size, qreal ratio, int count)
{
    WaterFrameTimes times;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(1000 / 60);
    tick.setTimerType(Qt::PreciseTimer);
    int made = 0;
    QImage frame;
    QRect drawn;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const double cpuBefore = Bench::threadCpuSeconds();
        const long allocationsBefore = waterBenchAllocations.load();
        const auto started = std::chrono::steady_clock::now();
        const WaterCharacterPose pose = WaterCharacterPose::at(double(made % count) / double(count));
        const WaterCharacterRig rig(pose);
        benchmark::DoNotOptimize(rig.glassRim);
        // Into one kept image, as the view draws.
        WaterCharacterArt::renderInto(frame, drawn, pose, size, ratio);
        benchmark::DoNotOptimize(frame.constBits());
        times.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        times.cpu.push_back(Bench::threadCpuSeconds() - cpuBefore);
        times.allocations.push_back(double(waterBenchAllocations.load() - allocationsBefore));
        if (++made >= count)
            loop.quit();
    });
    tick.start();
    loop.exec();
    return times;
}

void WaterFrame(benchmark::State& state)
{
    const QSizeF size(132, 160);
    const qreal ratio = 2;
    // A drinking frame: bubble, splash, tilted glass.
    const WaterCharacterPose pose = WaterCharacterPose::at(0.34 + 0.34 * 0.45);
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("frame.svg"));
    {
        QSvgGenerator generator;
        generator.setFileName(svg);
        generator.setSize((size * ratio).toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), size * ratio));
        QPainter painter(&generator);
        painter.scale(ratio, ratio);
        WaterCharacterArt::drawScene(painter, pose, QRectF(QPointF(0, 0), size), ratio);
    }
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) {
        state.SkipWithError("rsvg-convert is not installed (scripts/setup installs librsvg2-bin)");
        return;
    }
    const QStringList arguments{QStringLiteral("-w"), QString::number(int(size.width() * ratio)), QStringLiteral("-h"),
                                QString::number(int(size.height() * ratio)), QStringLiteral("-o"),
                                folder.filePath(QStringLiteral("frame.png")), svg};
    WaterFrameTimes backToBack;
    QImage kept;
    QRect keptDrawn;
    const auto frame = [&] {
        const double cpuBefore = Bench::threadCpuSeconds();
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            const WaterCharacterPose moved = WaterCharacterPose::at(0.34 + 0.34 * 0.45);
            const WaterCharacterRig rig(moved);
            benchmark::DoNotOptimize(rig.glassRim);
            WaterCharacterArt::renderInto(kept, keptDrawn, moved, size, ratio);
            benchmark::DoNotOptimize(kept.constBits());
        });
        backToBack.cpu.push_back(Bench::threadCpuSeconds() - cpuBefore);
        return cost;
    };
    for (int warm = 0; warm < 20; ++warm)
        frame();
    backToBack.cpu.clear();
    // Ten seconds of a showing, 600 frames.
    const WaterFrameTimes paced = waterPacedFrames(size, ratio, 600);
    Bench::Pairs pairs;
    for (auto _ : state) {
        // Many frames for each run of the anchor, for the percentile.
        for (int i = 0; i < 50; ++i)
            backToBack.wall.push_back(frame().wallSeconds);
        const Bench::RunCost ours = frame();
        const std::optional<Bench::RunCost> theirs = Bench::timeProgram(rsvg, arguments);
        if (!theirs) {
            state.SkipWithError("rsvg-convert did not run");
            return;
        }
        pairs.ours.push_back(ours);
        pairs.anchor.push_back(*theirs);
        state.SetIterationTime(ours.wallSeconds);
    }
    Bench::reportFigure("WaterFrame p99 at pixel ratio 2, paced at 60 Hz", percentile(paced.wall, 0.99),
                        percentile(paced.cpu, 0.99), 0.002,
                        "median " + Bench::duration(percentile(paced.wall, 0.5)) + " over "
                            + std::to_string(paced.wall.size()) + " frames of a whole performance",
                        "p99 within 2 ms", Bench::cacheState(false));
    reportContext("WaterFrame p99 at pixel ratio 2, back to back", percentile(backToBack.wall, 0.99),
                  "median " + Bench::duration(percentile(backToBack.wall, 0.5)) + " over "
                      + std::to_string(backToBack.wall.size()) + " frames of the drinking pose");
    reportContext("WaterFrame CPU p99 at pixel ratio 2 (this thread's CPU time)", percentile(paced.cpu, 0.99),
                  "paced median " + Bench::duration(percentile(paced.cpu, 0.5)) + "; back to back p99 "
                      + Bench::duration(percentile(backToBack.cpu, 0.99)) + ", median "
                      + Bench::duration(percentile(backToBack.cpu, 0.5)));
    {
        const std::vector<double>& counts = paced.allocations;
        Bench::addLine("MEASURE WaterFrame allocations per paced frame | ours median "
                       + Bench::formatted("%.0f", percentile(counts, 0.5)) + ", p99 "
                       + Bench::formatted("%.0f", percentile(counts, 0.99)) + ", most "
                       + Bench::formatted("%.0f", *std::max_element(counts.begin(), counts.end()))
                       + " (operator new calls) | reported as context, no goal | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
    }
    Bench::reportPairs("WaterFrame", "rsvg-convert of the same frame", pairs,
                       {.ratioAtMost = 0.2, .cpuAtMost = std::nullopt, .text = "at most 1/5"}, Bench::cacheState(false));
}
BENCHMARK(WaterFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void WaterJudge(benchmark::State& state)
{
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (!onX11Display() || wmctrl.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        state.SkipWithError("needs an X display (xvfb-run), openbox and wmctrl (scripts/setup)");
        return;
    }
    Bench::ClientWindowsDesktop desktop;
    if (!desktop.running()) {
        state.SkipWithError("openbox or the clients did not start");
        return;
    }
    Platform::Linux::X11WindowSystem windows(qgetenv("DISPLAY"));
    const QRectF screen(0, 0, 1280, 1024);
    if (Core::FullScreenJudge::onScreenWindows(windows).size() < 50) {
        state.SkipWithError("the window manager lists fewer than 50 windows");
        return;
    }
    const auto judge = [&] {
        return Bench::timeInProcess([&] {
            benchmark::DoNotOptimize(Core::FullScreenJudge::coversScreen(Core::FullScreenJudge::onScreenWindows(windows), 40009, screen));
        });
    };
    Bench::judgeBesideWmctrl(state, "WaterJudge over 50 windows of 10 clients", wmctrl, judge);
}
BENCHMARK(WaterJudge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void WaterShowing(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    Platform::Linux::X11OwnWindows windows;
    WaterReminderPresenter presenter({
        .windows = windows,
        .reducesMotion = [] { return false; },
        .visibleFrame = [] { return QRectF(0, 0, 1280, 1024); },
        .announce = {},
        .seeThrough = {},
    });
    for (auto _ : state) {
        const double cpuBefore = Bench::processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        presenter.play(false);
        // An event loop that sleeps between events, as the application's does.
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (!presenter.isShowing() || clock.elapsed() > 30000)
                loop.quit();
        });
        look.start(250);
        loop.exec();
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = Bench::processCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        Bench::reportFigure("WaterShowing CPU share of one core", cpu / wall * 14.0, cpu, 0.15 * 14.0,
                            "showing lasted " + Bench::duration(wall) + ", CPU " + Bench::duration(cpu) + " = "
                                + Bench::formatted("%.1f", 100 * cpu / wall) + " % of one core",
                            "at most 15 % of one core (2.1 s of CPU over 14 s)", Bench::cacheState(false));
    }
}
BENCHMARK(WaterShowing)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
