// The hub's opening on an X server (run it under xvfb-run; without one it
// reports an error and measures nothing): from an XTest press of its
// shortcut to the first paint of the panel with its tiles (sixty places,
// fifteen favourites), beside `rofi -dmenu` fed the same sixty titles,
// launched at the same instant, to the first map of its window. Goal: the
// hub's median at most half of rofi's.
#include "HubOpen/HubBenchTiles.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"
#include "Support/XTestConnection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Hub/HubModel.h"
#include "Features/Hub/HubTileLists.h"
#include "Features/Hub/UI/HubController.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using namespace Features::Hub;

namespace {

// Seconds from one instant to the hub's first paint and to the first window
// another program maps.
struct OpeningTimes {
    std::optional<double> hub;
    std::optional<double> other;
};

// The windows mapped on the display, watched on a connection of its own.
class MapWatch {
public:
    MapWatch()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        // Wakes the event loop when the server writes, so nothing spins.
        m_wake = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Whether a window other than `except` was mapped since the last call.
    bool mappedOtherThan(xcb_window_t except)
    {
        bool mapped = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY
                && reinterpret_cast<xcb_map_notify_event_t*>(event)->window != except)
                mapped = true;
            std::free(event);
        }
        return mapped;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::unique_ptr<QSocketNotifier> m_wake;
};

} // namespace

static void HubShortcutToFirstPaintBesideRofi(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const QString rofi = QStandardPaths::findExecutable(QStringLiteral("rofi"));
    if (rofi.isEmpty()) {
        state.SkipWithError("rofi is not installed (scripts/setup installs it)");
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QList<HubTile> tiles = hubBenchTiles();
    QByteArray titles;
    for (const HubTile& tile : tiles)
        titles += tile.title.toUtf8() + '\n';

    Platform::Linux::X11HotKeyBackend hotKeys(display);
    Core::HotKeyCenter center(hotKeys);
    Core::ShortcutRegistry registry(center);
    Platform::Linux::LinuxFrontmostApplication frontmost(display, Platform::AppIdentity::applicationFolders());
    Platform::Linux::X11KeyboardLayout layout(display);
    const Core::GlobalShortcut shortcut{4, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey
                                               | Core::GlobalShortcut::cmdKey, QStringLiteral("h")};
    Platform::Linux::X11OwnWindows ownWindows;
    HubController hub({
        .lists = [&tiles] {
            HubTileLists lists;
            lists.favourites = tiles.mid(0, hubBenchFavourites);
            lists.all = tiles;
            return lists;
        },
        .frontmost = frontmost,
        .layout = layout,
        .registry = registry,
        .shortcut = [&shortcut] { return std::optional(shortcut); },
        .perform = {},
        .openSettings = {},
        .ownAppID = QStringLiteral("tessary"),
        .windows = ownWindows,
        .heldKeys = &hotKeys,
    });
    hub.registerShortcut();
    if (!hub.isShortcutRegistered()) {
        state.SkipWithError("the hub's shortcut could not be grabbed");
        return;
    }
    XTestConnection keys;
    MapWatch maps;
    const auto isPanel = [&hub](const QWindow* window) { return hub.panel() && window == hub.panel()->windowHandle(); };
    const auto press = [&keys] { keys.pressChord({XK_Control_L, XK_Alt_L, XK_Super_L, XK_h}); };

    // One opening of both together; the runs start from the same instant.
    const auto openBoth = [&]() -> OpeningTimes {
        FirstExpose paint(isPanel);
        QProcess menu;
        OpeningTimes times;
        QElapsedTimer clock;
        clock.start();
        press();
        menu.start(rofi, {QStringLiteral("-dmenu"), QStringLiteral("-p"), QStringLiteral("hub")});
        menu.write(titles);
        menu.closeWriteChannel();
        QTimer tick;
        tick.start(20);
        while ((!times.hub || !times.other) && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!times.hub && paint.exposed)
                times.hub = double(clock.nsecsElapsed()) / 1e9;
            const xcb_window_t panel = hub.panel() ? xcb_window_t(hub.panel()->winId()) : xcb_window_t(XCB_WINDOW_NONE);
            if (!times.other && maps.mappedOtherThan(panel))
                times.other = double(clock.nsecsElapsed()) / 1e9;
        }
        menu.kill();
        menu.waitForFinished(3000);
        hub.hide();
        runEventsFor(std::chrono::milliseconds(200));
        maps.mappedOtherThan(XCB_WINDOW_NONE);
        return times;
    };

    // The panel is made at its first showing: that one is not timed.
    openBoth();
    std::vector<double> hubTimes;
    std::vector<double> rofiTimes;
    for (auto _ : state) {
        const OpeningTimes times = openBoth();
        if (!times.hub || !times.other) {
            state.SkipWithError(times.hub ? "rofi mapped no window within 5 s" : "the hub did not paint within 5 s");
            return;
        }
        state.SetIterationTime(*times.hub);
        hubTimes.push_back(*times.hub);
        rofiTimes.push_back(*times.other);
    }
    std::vector<double> sortedHub = hubTimes;
    std::sort(sortedHub.begin(), sortedHub.end());
    const double hubMedian = Bench::medianOf(hubTimes);
    const double hubP95 = sortedHub[std::min(sortedHub.size() - 1, size_t(double(sortedHub.size()) * 0.95))];
    const double rofiMedian = Bench::medianOf(rofiTimes);
    state.counters["hub_ms"] = hubMedian * 1000;
    state.counters["hub_p95_ms"] = hubP95 * 1000;
    state.counters["rofi_ms"] = rofiMedian * 1000;
    Bench::reportFigure("hub shortcut to first paint (60 places, 15 favourites)", hubMedian, 0, rofiMedian / 2,
                        "p95 " + Bench::duration(hubP95) + " | rofi -dmenu to first map " + Bench::duration(rofiMedian),
                        "median <= rofi / 2", "warm");
}
BENCHMARK(HubShortcutToFirstPaintBesideRofi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
