// The notch hub's hot paths, under xvfb-run.
//
// NotchJudge: what an activation makes the hub do (read the app in front and
// the window list, judge whether it covers the pill's screen) over 50 windows
// of 10 clients under openbox, beside `wmctrl -lpG` run as a process; at
// most a tenth of it.
//
// NotchHover: XTest moves the pointer onto the pill; the open frame is
// applied within one frame (16.7 ms) after the 0.2 s dwell.
//
// NotchIdle: idle minutes with the pill shown against the same minutes with
// it off, this process's CPU time from /proc/self/stat; at most 0.05 % of a
// core more (NOTCH_IDLE_SECONDS sets the length of each half, 300 by default).
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Windows/FullScreenJudge.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchScreen.h"
#include "Features/NotchHub/UI/NotchHubController.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Displays/DisplayOutput.h"
#include "Platform/Desktop/Windows/X11PillStacking.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/ClientWindowsDesktop.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"
#include "Support/XTestConnection.h"
#include "UI/Overlays/HUD.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <vector>

#include <unistd.h>

namespace {

using namespace Features::NotchHub;

void NotchJudge(benchmark::State& state)
{
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (!onX11Display() || wmctrl.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        state.SkipWithError("needs an X display (xvfb-run), openbox and wmctrl (scripts/setup)");
        return;
    }
    Bench::ClientWindowsDesktop desktop(QPoint(300, 200));
    if (!desktop.running()) {
        state.SkipWithError("openbox or the clients did not start");
        return;
    }
    Platform::Linux::X11WindowSystem windows(qgetenv("DISPLAY"));
    if (Core::FullScreenJudge::onScreenWindows(windows).size() < 50) {
        state.SkipWithError("the window manager lists fewer than 50 windows");
        return;
    }
    const QRectF screen(0, 0, 1280, 1024);
    const auto judge = [&] {
        return Bench::timeInProcess([&] {
            // As an activation makes the hub judge: the app in front, then its windows.
            std::optional<qint32> front;
            if (const std::optional<quint64> window = windows.focusedWindow())
                front = windows.processOf(*window);
            benchmark::DoNotOptimize(
                Core::FullScreenJudge::coversScreen(Core::FullScreenJudge::onScreenWindows(windows), front.value_or(40009), screen));
        });
    };
    Bench::judgeBesideWmctrl(state, "NotchJudge over 50 windows of 10 clients", wmctrl, judge);
}
BENCHMARK(NotchJudge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// A running hub on this display, its content a fixed 160-high block.
struct NotchRun {
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Linux::X11PillStacking stacking;
    Platform::Linux::X11OwnWindows windows;
    UI::HUD hud{windows};
    NotchHubController controller{NotchHubController::Environment{
        .rules = defaults.rules(),
        .stacking = stacking,
        .windows = windows,
        .hud = hud,
        .screens = [] {
            QList<NotchScreen> screens;
            const QRect primary = QGuiApplication::primaryScreen()->geometry();
            for (QScreen* screen : QGuiApplication::screens())
                screens.append(NotchScreen::fromScreen(screen->name(), screen->geometry(), screen->availableGeometry(),
                                                       primary.y() + primary.height(), {}));
            return screens;
        },
        .primaryBottom = [] {
            const QRect primary = QGuiApplication::primaryScreen()->geometry();
            return double(primary.y() + primary.height());
        },
        .frontCovers = [](const QRectF&) { return std::optional<bool>(); },
        .controls = [](const QStringList&) { return QList<Shell::Control>(); },
        .expandedContent = [](NotchHubModel&) -> QWidget* {
            auto* content = new QLabel(QStringLiteral("Keep awake · Shelf · Timers"));
            content->setFixedHeight(160);
            return content;
        },
        .addToShelf = {},
    }};

    NotchRun(bool on)
    {
        defaults.rules().write(NotchHubSettings::enabled, on);
        controller.apply();
    }
};

void notchWait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void NotchHover(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    XTestConnection pointer;
    if (!pointer.isAvailable()) {
        state.SkipWithError("the X server has no XTest");
        return;
    }
    NotchRun run(true);
    notchWait(300);
    QWidget* panel = run.controller.panel();
    std::vector<double> lateness;
    for (auto _ : state) {
        const QPoint centre = panel->geometry().center();
        xcb_test_fake_input(pointer.connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, pointer.root(), int16_t(centre.x()),
                            int16_t(centre.y()), 0);
        xcb_flush(pointer.connection());
        QElapsedTimer clock;
        clock.start();
        while (panel->width() < 380 && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        lateness.push_back(seconds - 0.2);
        state.SetIterationTime(seconds);
        xcb_test_fake_input(pointer.connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, pointer.root(), 900, 700, 0);
        xcb_flush(pointer.connection());
        while (panel->width() >= 380 && clock.elapsed() < 6000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        notchWait(100);
    }
    std::sort(lateness.begin(), lateness.end());
    const double worst = lateness.empty() ? 1 : lateness.back();
    Bench::reportFigure("NotchHover open frame after the 0.2 s dwell (worst of " + std::to_string(lateness.size()) + ")", worst, 0,
                        1.0 / 60.0, "median " + Bench::duration(lateness.empty() ? 0 : lateness[lateness.size() / 2]),
                        "within one frame (16.7 ms)", Bench::cacheState(false));
}
BENCHMARK(NotchHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// CPU seconds over `seconds` of an idle event loop.
double notchIdleCpu(int seconds)
{
    const double before = Bench::processCpuSeconds();
    notchWait(seconds * 1000);
    return Bench::processCpuSeconds() - before;
}

void NotchIdle(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const int seconds = qEnvironmentVariableIsSet("NOTCH_IDLE_SECONDS") ? qEnvironmentVariableIntValue("NOTCH_IDLE_SECONDS") : 300;
    for (auto _ : state) {
        double off = 0;
        {
            NotchRun run(false);
            notchWait(500);
            off = notchIdleCpu(seconds);
        }
        double on = 0;
        {
            NotchRun run(true);
            notchWait(500);
            on = notchIdleCpu(seconds);
        }
        const double share = (on - off) / double(seconds);
        state.SetIterationTime(2.0 * seconds);
        // As seconds of CPU per second, against 0.0005 (0.05 % of a core).
        Bench::reportFigure("NotchIdle extra CPU share with the pill shown", share, on, 0.0005,
                            "off " + Bench::duration(off) + ", on " + Bench::duration(on) + " over " + std::to_string(seconds) + " s each",
                            "at most 0.05 % of a core more", Bench::cacheState(false));
    }
}
BENCHMARK(NotchIdle)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
