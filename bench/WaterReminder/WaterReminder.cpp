// The water reminder's hot paths. Run under xvfb-run; the window judgement
// and the showing need the X server, the frame does not.
//
// WaterFrame: one frame as the presenter makes it (pose, rig, drawing with
// the shadow and the halo) at a device pixel ratio of 2; p99 within 2 ms and
// at most a fifth of rsvg-convert rasterising the same frame (exported
// through QSvgGenerator) at the same size.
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
#include "Platform/Desktop/X11WindowSystem.h"
#include "Support/BareOpenbox.h"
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

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace Features::WaterReminder;

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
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
    const auto frame = [&] {
        return Bench::timeInProcess([&] {
            const WaterCharacterPose moved = WaterCharacterPose::at(0.34 + 0.34 * 0.45);
            const WaterCharacterRig rig(moved);
            benchmark::DoNotOptimize(rig.glassRim);
            benchmark::DoNotOptimize(WaterCharacterArt::render(moved, size, ratio));
        });
    };
    std::vector<double> frames;
    for (int warm = 0; warm < 20; ++warm)
        frame();
    Bench::Pairs pairs;
    for (auto _ : state) {
        // Many frames for each run of the anchor, for the percentile.
        for (int i = 0; i < 50; ++i)
            frames.push_back(frame().wallSeconds);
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
    const double p99 = percentile(frames, 0.99);
    Bench::reportFigure("WaterFrame p99 at pixel ratio 2", p99, 0, 0.002,
                        "median " + Bench::duration(percentile(frames, 0.5)) + " over " + std::to_string(frames.size())
                            + " frames",
                        "p99 within 2 ms", Bench::cacheState(false));
    Bench::reportPairs("WaterFrame", "rsvg-convert of the same frame", pairs,
                       {.ratioAtMost = 0.2, .cpuAtMost = std::nullopt, .text = "at most 1/5"}, Bench::cacheState(false));
}
BENCHMARK(WaterFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// openbox and 10 clients of 5 windows each, each client naming a process.
class JudgeDesktop {
public:
    JudgeDesktop()
    {
        m_rc.open();
        m_rc.write(Bench::bareOpenboxRc);
        m_rc.flush();
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), m_rc.fileName()});
        m_manager.waitForStarted(5000);
        QThread::msleep(1500);
        for (int client = 0; client < 10; ++client) {
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection))
                continue;
            m_clients.push_back(connection);
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
            const uint32_t pid = uint32_t(40000 + client);
            for (int window = 0; window < 5; ++window) {
                const xcb_window_t id = xcb_generate_id(connection);
                const uint32_t values[] = {0x3366aa + uint32_t(window * 40)};
                xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, screen->root, 20 * window, 20 * client, 300, 200, 0,
                                  XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Bench::atomNamed(connection, "_NET_WM_PID"),
                                    XCB_ATOM_CARDINAL, 32, 1, &pid);
                xcb_map_window(connection, id);
            }
            xcb_flush(connection);
        }
        QThread::msleep(1500);
    }
    ~JudgeDesktop()
    {
        for (xcb_connection_t* connection : m_clients)
            xcb_disconnect(connection);
        m_manager.terminate();
        m_manager.waitForFinished(3000);
    }
    bool running() const { return m_manager.state() == QProcess::Running && m_clients.size() == 10; }

private:
    QTemporaryFile m_rc;
    QProcess m_manager;
    std::vector<xcb_connection_t*> m_clients;
};

void WaterJudge(benchmark::State& state)
{
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (!onX11Display() || wmctrl.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        state.SkipWithError("needs an X display (xvfb-run), openbox and wmctrl (scripts/setup)");
        return;
    }
    JudgeDesktop desktop;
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
    const auto anchor = [&] { return Bench::timeProgram(wmctrl, {QStringLiteral("-lpG")}); };
    judge();
    anchor();
    Bench::Pairs pairs;
    for (auto _ : state) {
        const Bench::RunCost ours = judge();
        const std::optional<Bench::RunCost> theirs = anchor();
        if (!theirs) {
            state.SkipWithError("wmctrl did not run");
            return;
        }
        pairs.ours.push_back(ours);
        pairs.anchor.push_back(*theirs);
        state.SetIterationTime(ours.wallSeconds);
    }
    Bench::reportPairs("WaterJudge over 50 windows of 10 clients", "wmctrl -lpG", pairs,
                       {.ratioAtMost = 0.1, .cpuAtMost = std::nullopt, .text = "at most 1/10"}, Bench::cacheState(false));
}
BENCHMARK(WaterJudge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// User and system time of this process, from /proc/self/stat.
double waterStatSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

void WaterShowing(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    WaterReminderPresenter presenter({
        .reducesMotion = [] { return false; },
        .visibleFrame = [] { return QRectF(0, 0, 1280, 1024); },
        .announce = {},
        .seeThrough = {},
    });
    for (auto _ : state) {
        const double cpuBefore = waterStatSeconds();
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
        const double cpu = waterStatSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        Bench::reportFigure("WaterShowing CPU share of one core", cpu / wall * 14.0, cpu, 0.15 * 14.0,
                            "showing lasted " + Bench::duration(wall) + ", CPU " + Bench::duration(cpu) + " = "
                                + Bench::formatted("%.1f", 100 * cpu / wall) + " % of one core",
                            "at most 15 % of one core (2.1 s of CPU over 14 s)", Bench::cacheState(false));
    }
}
BENCHMARK(WaterShowing)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
