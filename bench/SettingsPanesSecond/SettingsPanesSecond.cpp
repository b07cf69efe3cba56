// The Alerts pane's "Send a Test" on a private session bus with a stand-in
// notification server, from the press to the server holding the call,
// beside one notify-send process sending the same to the same server in the
// same run: at most 5 ms, and faster. And the Alerts pane with 20
// thresholds made and painted offscreen: at most 30 ms. Needs a display for
// the panes: run under xvfb-run.
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/UI/AlertThresholdRow.h"
#include "Features/Alerts/UI/AlertsSettingsView.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PairedRuns.h"
#include "Support/PrivateBus.h"
#include "Support/StandInNotificationServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Serves the event loop until the server has been called `count` times,
// waking only for events, so no polling interval adds to the time.
bool servedUntil(const StandInNotificationServer& server, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (server.notifyCount() < count) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

struct BenchSettings {
    BenchSettings()
        : store(folder.filePath(QStringLiteral("settings.plist")))
        , defaults(store)
    {
    }

    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults store;
    Core::Defaults defaults;
};

} // namespace

static void SendATestBesideNotifySend(benchmark::State& state)
{
    PrivateBus bus;
    const QString notifySend = QStandardPaths::findExecutable(QStringLiteral("notify-send"));
    if (bus.address().isEmpty() || notifySend.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs dbus-daemon, notify-send (libnotify-bin) and a display (run under xvfb-run)");
        return;
    }
    StandInNotificationServer server(bus.address());
    BenchSettings settings;
    Platform::Linux::FreedesktopNotifier notifier(bus.address());
    Features::Alerts::AlertService service(settings.defaults.rules(), notifier, [] { return 0.0; });
    Features::Alerts::AlertsSettingsView view(service, {});
    QPushButton* test = view.rows().first()->testButton();
    // The first press asks the server what it shows; later ones post at once.
    test->click();
    servedUntil(server, 1);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());

    for (auto _ : state) {
        const Bench::Pairs pairs = Bench::runPairs(
            [&] {
                const int before = server.notifyCount();
                return Bench::timeInProcess([&] {
                    test->click();
                    servedUntil(server, before + 1);
                });
            },
            [&]() -> std::optional<Bench::RunCost> {
                const int before = server.notifyCount();
                QProcess process;
                process.setProcessEnvironment(environment);
                bool received = false;
                const Bench::RunCost cost = Bench::timeInProcess([&] {
                    process.start(notifySend, {QStringLiteral("Battery is low"),
                                               QStringLiteral("This is a test. Tessary will say this when: Below 20%.")});
                    received = process.waitForStarted(5000) && servedUntil(server, before + 1);
                });
                process.waitForFinished(5000);
                return received ? std::optional(cost) : std::nullopt;
            });
        Bench::reportPairs("SettingsPanesSecond.Send a Test to the server", "notify-send", pairs,
                           {.ratioAtMost = 1, .cpuAtMost = std::nullopt, .text = "faster than notify-send"},
                           Bench::cacheState(false));
        Bench::reportFigure("SettingsPanesSecond.Send a Test alone",
                            Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::wallSeconds)),
                            Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::cpuSeconds)), 0.005, {},
                            "<= 5 ms", Bench::cacheState(false));
    }
}
BENCHMARK(SendATestBesideNotifySend)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty thresholds' sections, each switched on with its slider, picker and
// status, and the closing note, laid out at the window's width and painted.
static void AlertsPaneMadeAndPainted(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("No display: run under xvfb-run");
        return;
    }
    BenchSettings settings;
    PrivateBus bus;
    Platform::Linux::FreedesktopNotifier notifier(bus.address());
    Features::Alerts::AlertService service(settings.defaults.rules(), notifier, [] { return 0.0; });
    QList<Core::Threshold> twenty;
    for (int index = 0; index < 20; ++index) {
        Core::Threshold threshold = Core::Threshold::defaults().at(index % Core::Threshold::defaults().size());
        threshold.isEnabled = true;
        service.record(threshold.id, threshold.value);
        twenty.append(threshold);
    }
    const auto paint = [&] {
        return Bench::timeInProcess([&] {
            auto pane = std::make_unique<QWidget>();
            auto* column = new QVBoxLayout(pane.get());
            for (const Core::Threshold& threshold : twenty)
                column->addWidget(new Features::Alerts::AlertThresholdRow(service, threshold, {}, pane.get()));
            pane->resize(640, pane->sizeHint().height());
            pane->grab();
        });
    };
    paint();
    for (auto _ : state) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (int run = 0; run < Bench::wantedPairs(); ++run) {
            const Bench::RunCost cost = paint();
            wall.push_back(cost.wallSeconds);
            cpu.push_back(cost.cpuSeconds);
        }
        Bench::reportFigure("SettingsPanesSecond.Alerts pane with 20 thresholds made and painted", Bench::medianOf(wall),
                            Bench::medianOf(cpu), 0.030, {}, "<= 30 ms", Bench::cacheState(false));
    }
}
BENCHMARK(AlertsPaneMadeAndPainted)->Iterations(1)->Unit(benchmark::kMillisecond);
