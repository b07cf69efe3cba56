// The radial menu on the session's X server (run it under xvfb-run; without
// one it reports an error and measures nothing).
//
// RadialShortcutToFirstPaint: from an XTest press of the ring's shortcut to
// the first paint of its panel, beside a bare NonActivatingPanel of the same
// size shown from a shortcut of the same registry, the two taking turns. The
// ring should paint within one frame (16.7 ms) of the bare panel.
//
// RadialPollTick: one tick of the open ring (the pointer and modifiers read
// with one query, the state stepped, the model left as it was), beside
// `xdotool getmouselocation --shell` run as a process, which is what a tool
// polling the pointer from outside would pay. Goal: at most 1/50 of it.
//
// RadialChooserKeystroke: each keystroke of a few queries typed into the
// action chooser over a catalogue of 2,000 rows, list redrawn; the worst
// keystroke's median should stay within 5 ms.
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialActionChooser.h"
#include "Features/RadialMenu/UI/RadialMenuController.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"
#include "Support/XTestConnection.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QWindow>

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace Features::RadialMenu;

// Ctrl+Alt+R opens the ring, Ctrl+Alt+T the bare panel.
const Core::GlobalShortcut ringShortcut{15, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey,
                                        QStringLiteral("r")};
const Core::GlobalShortcut bareShortcut{17, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey,
                                        QStringLiteral("t")};

RadialWedge::Slots benchWedges()
{
    RadialWedge::Slots wedges = RadialWedge::padded({});
    const char* titles[] = {"Open the Command Palette", "Open Clipboard History", "Screenshot an Area",
                            "Pick a Colour", "Keep Awake", "Toggle Dark Mode", "Show the Downloads Folder",
                            "Lock the Screen"};
    for (int index = 0; index < 8; ++index)
        wedges[index] = RadialWedge{QStringLiteral("bench.%1").arg(index),
                                    RadialWedge::shortLabel(QString::fromLatin1(titles[index]), RadialWedge::labelLimit),
                                    QString::fromLatin1(titles[index]), QStringLiteral("star"), std::nullopt};
    return wedges;
}

// The ring over the session's own X server, as the module makes it.
struct BenchRing {
    Platform::Backends& platform = Platform::Backends::current();
    Core::HotKeyCenter center{platform.input().hotKeys()};
    Core::ShortcutRegistry registry{center};
    RadialMenuStore store{RadialWedge::encodeSlots(benchWedges()), 8, ringShortcut, {}};
    RadialMenuModel model;
    RadialMenuController controller{{.store = store,
                                     .registry = registry,
                                     .pointer = platform.input().pointerReader(),
                                     .taps = platform.input().inputTapMaker(),
                                     .frontmost = platform.desktop().frontmostApplication(),
                                     .windows = platform.desktop().ownWindows(),
                                     .visibleArea = [](QPoint) { return QRect(0, 0, 1280, 1024); },
                                     .showHUD = {},
                                     .openSettings = {},
                                     .seeThrough = false,
                                     .ownAppID = QStringLiteral("tessary")},
                                    model};
};

std::optional<double> untilPainted(const std::function<bool(const QWindow*)>& isMeasured,
                                   const std::function<void()>& press)
{
    FirstExpose paint(isMeasured);
    QElapsedTimer clock;
    clock.start();
    press();
    while (!paint.exposed && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return paint.exposed ? std::optional<double>(double(clock.nsecsElapsed()) / 1e9) : std::nullopt;
}

void RadialShortcutToFirstPaint(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    XTestConnection keys;
    BenchRing ring;
    ring.controller.registerShortcut();
    UI::NonActivatingPanel bare(Platform::Backends::current().desktop().ownWindows(), false);
    bare.resize(328, 328);
    const auto bareID = ring.registry.registerShortcut(bareShortcut, QStringLiteral("benchBare"), [&bare] { bare.show(); });
    if (ring.store.shortcutIsTaken() || !bareID) {
        state.SkipWithError("the shortcuts could not be grabbed");
        return;
    }
    const auto ringChord = [&keys] { keys.pressChord({XK_Control_L, XK_Alt_L, XK_r}); };
    const auto bareChord = [&keys] { keys.pressChord({XK_Control_L, XK_Alt_L, XK_t}); };
    const auto isRing = [&ring](const QWindow* window) {
        return ring.controller.panel() && window == ring.controller.panel()->windowHandle();
    };
    const auto isBare = [&bare](const QWindow* window) { return window == bare.windowHandle(); };
    const auto settle = [&] {
        ring.controller.close();
        bare.hide();
        runEventsFor(std::chrono::milliseconds(120));
    };
    // Both are made and mapped once, untimed: the runs compare showing again.
    untilPainted(isRing, ringChord);
    untilPainted(isBare, bareChord);
    settle();

    std::vector<double> ringTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const std::optional<double> ringTime = untilPainted(isRing, ringChord);
        settle();
        const std::optional<double> bareTime = untilPainted(isBare, bareChord);
        settle();
        if (!ringTime || !bareTime) {
            state.SkipWithError("no paint within 2 s");
            return;
        }
        state.SetIterationTime(*ringTime);
        ringTimes.push_back(*ringTime);
        bareTimes.push_back(*bareTime);
    }
    const double ringMedian = Bench::medianOf(ringTimes);
    const double bareMedian = Bench::medianOf(bareTimes);
    Bench::reportFigure("RadialShortcutToFirstPaint beyond the bare panel", ringMedian - bareMedian, 0, 0.0167,
                        "ring " + Bench::duration(ringMedian) + " | bare NonActivatingPanel "
                            + Bench::duration(bareMedian),
                        "within one frame (16.7 ms) of the bare panel", Bench::cacheState(false));
    state.counters["ring_ms"] = ringMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
}
BENCHMARK(RadialShortcutToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void RadialPollTick(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        state.SkipWithError("xdotool is not installed (scripts/setup installs it)");
        return;
    }
    BenchRing ring;
    ring.controller.open(0);
    runEventsFor(std::chrono::milliseconds(100));
    ring.controller.close();
    ring.controller.open(0);
    // Timed by hand: the ring's own timer is stopped so only these ticks run.
    constexpr int ticksPerRun = 200;
    const auto ticks = [&ring] {
        return Bench::timeInProcess([&ring] {
            for (int tick = 0; tick < ticksPerRun; ++tick)
                ring.controller.poll();
        });
    };
    const auto anchor = [&xdotool]() -> std::optional<Bench::RunCost> {
        return Bench::timeProgram(xdotool, {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    };
    ticks();
    anchor();
    Bench::Pairs pairs;
    for (auto _ : state) {
        Bench::RunCost ours = ticks();
        ours.wallSeconds /= ticksPerRun;
        ours.cpuSeconds /= ticksPerRun;
        const std::optional<Bench::RunCost> theirs = anchor();
        if (!theirs) {
            state.SkipWithError("xdotool did not run");
            return;
        }
        if (!ring.controller.isOpen()) {
            state.SkipWithError("the ring closed while measured");
            return;
        }
        pairs.ours.push_back(ours);
        pairs.anchor.push_back(*theirs);
        state.SetIterationTime(ours.wallSeconds);
    }
    ring.controller.close();
    Bench::reportPairs("RadialPollTick", "xdotool getmouselocation", pairs, {.ratioAtMost = 0.02, .cpuAtMost = std::nullopt, .text = "at most 1/50"},
                       Bench::cacheState(false));
}
BENCHMARK(RadialPollTick)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

QList<Shell::Action> chooserCatalogue(int size)
{
    const QStringList verbs{"Open", "Show", "Turn Off", "Turn On", "Toggle", "Copy", "Clear", "Start", "Stop", "Find"};
    const QStringList nouns{"Wi-Fi", "Bluetooth", "Downloads Folder", "Clipboard History", "Keep Awake", "Dark Mode",
                            "Display Brightness", "Output Device", "Trash", "Focus Timer", "Stopwatch", "Shelf",
                            "Scratchpad", "Containers", "SSH Tunnel", "Storage Overview", "Colour Picker",
                            "Window Layout", "Volume", "Microphone"};
    const QStringList groups{"System", "Power", "Network", "Sound", "Displays", "Clipboard", "Windows", "Files"};
    QList<Shell::Action> rows;
    for (int i = 0; i < size; ++i) {
        const QString group = groups.at(i % groups.size());
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("%1.row%2").arg(group.toLower()).arg(i),
            .title = verbs.at(i % verbs.size()) + QLatin1Char(' ') + nouns.at((i / verbs.size()) % nouns.size()),
            .symbol = QStringLiteral("gear"),
            .group = group,
            .keywords = {nouns.at(i % nouns.size()).toLower()},
            .isSearchOnly = i % 5 == 0,
        });
    }
    return rows;
}

void RadialChooserKeystroke(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    RadialActionChooser chooser(chooserCatalogue(2000), {});
    chooser.show();
    runEventsFor(std::chrono::milliseconds(100));
    const QStringList queries{"keep awake", "clip hist", "toggle dark", "kpa", "wifi off"};
    std::vector<std::vector<double>> perKeystroke;
    double cpu = 0;
    for (auto _ : state) {
        int keystroke = 0;
        QElapsedTimer run;
        run.start();
        const double cpuBefore = Bench::processCpuSeconds();
        for (const QString& query : queries) {
            for (qsizetype typed = 1; typed <= query.size(); ++typed, ++keystroke) {
                QElapsedTimer clock;
                clock.start();
                chooser.searchField()->setText(query.left(typed));
                chooser.repaint();
                if (perKeystroke.size() <= size_t(keystroke))
                    perKeystroke.emplace_back();
                perKeystroke[size_t(keystroke)].push_back(double(clock.nsecsElapsed()) / 1e9);
            }
            chooser.searchField()->clear();
        }
        cpu = (Bench::processCpuSeconds() - cpuBefore) / keystroke;
        state.SetIterationTime(double(run.nsecsElapsed()) / 1e9 / keystroke);
    }
    double worst = 0;
    std::vector<double> medians;
    for (const std::vector<double>& times : perKeystroke) {
        medians.push_back(Bench::medianOf(times));
        worst = std::max(worst, medians.back());
    }
    Bench::reportFigure("RadialChooserKeystroke worst over 2,000 rows", worst, cpu, 0.005,
                        "median keystroke " + Bench::duration(Bench::medianOf(medians)), "at most 5 ms",
                        Bench::cacheState(false));
}
BENCHMARK(RadialChooserKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace
