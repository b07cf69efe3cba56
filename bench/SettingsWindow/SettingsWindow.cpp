// The settings window's first showing, from show() with every pane listed
// and a General pane of the usual size made, to the window's first paint,
// beside dconf-editor from exec to its window being mapped, the two taking
// turns in the same run; and one keystroke of the sidebar's search, over
// every pane's words, alone and with the sidebar filled again. Needs an X
// server for the first: run under xvfb-run. The first showing should paint
// within 150 ms and no later than dconf-editor (the `ratio` counter); a
// keystroke should take under 1 ms at the 95th percentile (`p95_ms`).
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Support/AllSettingsPanes.h"
#include "Support/OnScreen.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWindow>

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A General pane of the size the real one has: a dozen rows of switches,
// a picker and buttons with their captions.
QWidget* generalStandIn()
{
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    for (int row = 0; row < 4; ++row)
        form->addRow(new QCheckBox(QStringLiteral("Start Tessary at login")));
    auto* picker = new QComboBox;
    picker->addItems({QStringLiteral("Daily"), QStringLiteral("Weekly")});
    form->addRow(QStringLiteral("Check for updates"), picker);
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(QStringLiteral("Everything else that starts at login is listed in the desktop's settings."));
        caption->setWordWrap(true);
        form->addRow(caption);
    }
    form->addRow(new QPushButton(QStringLiteral("Export Settings…")));
    form->addRow(new QPushButton(QStringLiteral("Report a Problem…")));
    return pane;
}

Shell::Contributions everyPaneWithGeneral()
{
    Shell::Contributions contributions;
    for (Shell::Contributions::SettingsPane pane : Tests::allSettingsPanes()) {
        if (pane.pane == Shell::SettingsPane::general)
            pane.make = generalStandIn;
        else
            pane.make = [title = pane.rawValue] { return static_cast<QWidget*>(new QLabel(title)); };
        contributions.add(pane);
    }
    return contributions;
}

double percentileMilliseconds(std::vector<double> seconds, double fraction)
{
    if (seconds.empty())
        return 0;
    const auto at = seconds.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(fraction * seconds.size()), seconds.size() - 1);
    std::nth_element(seconds.begin(), at, seconds.end());
    return *at * 1000;
}

// From exec to the first map of a top-level window whose class names it, in
// seconds, seen through the root window's structure events; none when it
// did not map within 10 s. The program is stopped afterwards.
std::optional<double> timeProgramToMapped(const QString& program, const QByteArray& windowClass)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    std::optional<double> mapped;
    while (!mapped && clock.elapsed() < 10000) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            auto* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, map->window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
            const QByteArray names = reply ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                                        xcb_get_property_value_length(reply))
                                           : QByteArray();
            std::free(reply);
            if (names.toLower().contains(windowClass))
                mapped = double(clock.nsecsElapsed()) / 1e9;
        }
        std::free(event);
    }
    process.terminate();
    if (!process.waitForFinished(2000))
        process.kill();
    process.waitForFinished(2000);
    xcb_disconnect(connection);
    return mapped;
}

// A new controller's first show to the window's first expose, in seconds.
std::optional<double> timeFirstShow(const Shell::Contributions& contributions)
{
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    FirstExpose paint([&controller](const QWindow* window) {
        return controller.window() && window == controller.window()->windowHandle();
    });
    QElapsedTimer clock;
    clock.start();
    controller.show();
    while (!paint.exposed && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const std::optional<double> seconds =
        paint.exposed ? std::optional(double(clock.nsecsElapsed()) / 1e9) : std::nullopt;
    controller.window()->close();
    return seconds;
}

void SettingsWindowFirstShowBesideDconfEditor(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const QString dconfEditor = QStandardPaths::findExecutable(QStringLiteral("dconf-editor"));
    if (dconfEditor.isEmpty()) {
        state.SkipWithError("dconf-editor is not installed (scripts/setup)");
        return;
    }
    const Shell::Contributions contributions = everyPaneWithGeneral();
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const std::optional<double> shown = timeFirstShow(contributions);
        const std::optional<double> mapped = timeProgramToMapped(dconfEditor, "dconf-editor");
        if (!shown || !mapped) {
            state.SkipWithError("a window did not appear");
            return;
        }
        state.SetIterationTime(*shown);
        ours.push_back(*shown);
        theirs.push_back(*mapped);
        runEventsFor(std::chrono::milliseconds(100));
    }
    const double settingsMs = percentileMilliseconds(ours, 0.5);
    const double dconfMs = percentileMilliseconds(theirs, 0.5);
    state.counters["settings_ms"] = settingsMs;
    state.counters["dconf_editor_ms"] = dconfMs;
    state.counters["ratio"] = dconfMs > 0 ? settingsMs / dconfMs : 0;
}
BENCHMARK(SettingsWindowFirstShowBesideDconfEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a person types into the search field, one keystroke at a time.
const QStringList keystrokes{
    QStringLiteral("k"), QStringLiteral("ke"), QStringLiteral("kee"), QStringLiteral("keep"), QStringLiteral("keep "),
    QStringLiteral("keep a"), QStringLiteral("keep aw"), QStringLiteral("keep awa"), QStringLiteral("keep awak"),
    QStringLiteral("keep awake"), QStringLiteral("s"), QStringLiteral("sh"), QStringLiteral("sho"),
    QStringLiteral("shor"), QStringLiteral("short"), QStringLiteral("shortc"), QStringLiteral("shortcut"),
    QStringLiteral("n"), QStringLiteral("ne"), QStringLiteral("net"), QStringLiteral("netw"), QStringLiteral("zzz"),
};

void SettingsSearchKeystroke(benchmark::State& state)
{
    const Shell::Contributions contributions = everyPaneWithGeneral();
    const Shell::SettingsPanes panes(contributions);
    std::vector<double> seconds;
    qsizetype next = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(panes.matching(keystrokes.at(next++ % keystrokes.size())));
        seconds.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["p95_ms"] = percentileMilliseconds(seconds, 0.95);
}
BENCHMARK(SettingsSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The same keystroke in the window: the field's text set, the sidebar
// filled again with its rows and icons.
void SettingsSearchKeystrokeInTheSidebar(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    const Shell::Contributions contributions = everyPaneWithGeneral();
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    controller.show();
    auto* field = controller.window()->findChild<QLineEdit*>();
    std::vector<double> seconds;
    qsizetype next = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        field->setText(keystrokes.at(next++ % keystrokes.size()));
        seconds.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["p95_ms"] = percentileMilliseconds(seconds, 0.95);
    controller.window()->close();
}
BENCHMARK(SettingsSearchKeystrokeInTheSidebar)->Unit(benchmark::kMicrosecond);

} // namespace
