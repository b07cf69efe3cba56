// The controls catalogue: every group built (50 settings switches over the
// settings file, each reading its panel-section requirement, and 20 alert
// thresholds), which should take under 1 ms; one settings switch flipped in
// a shown Controls pane (its write, the launcher's reconcile, the list built
// again and the pane painted offscreen), under 16 ms; and, beside it, the
// write alone next to one `gsettings set` process on the keyfile backend,
// which the write should beat at least tenfold. The pane needs a display:
// run under xvfb-run.
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Rules.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "UI/Controls/ControlsView.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QStringList benchGroups{"windows", "switcher", "files", "clipboard", "text",
                              "keys",    "mouse",    "sound", "system"};

// Seventy switches as the features bring them, over a settings file.
struct BenchCatalogue {
    BenchCatalogue()
        : store(folder.filePath(QStringLiteral("settings.json")))
        , defaults(store)
        , launcher(contributions, [] { return Shell::ServiceDemandInputs{}; })
    {
        for (int index = 0; index < 50; ++index) {
            const QString group = benchGroups[index % benchGroups.size()];
            contributions.add(Shell::Contributions::Control{group, index, [this, index] {
                const Core::Setting<bool> setting{QStringLiteral("bench.switch%1").arg(index), false,
                                                  Core::Rules::switchValue()};
                return QList<Shell::Control>{Shell::ControlSwitches::settings(
                    {QStringLiteral("bench.%1").arg(index), QStringLiteral("Switch %1").arg(index),
                     QStringLiteral("What switch %1 does, in a sentence of the usual length.").arg(index),
                     QStringLiteral("switch.2")},
                    {defaults.rules(), setting, [this](bool) { launcher.reconcile(); },
                     Shell::ControlRequirement::section(Shell::PanelSectionAvailability(defaults, contributions),
                                                        Core::PanelSection::clipboard)})};
            }});
        }
        contributions.add(Shell::Contributions::Control{QStringLiteral("alerts"), 0, [this] {
            QList<Shell::Control> thresholds;
            for (int index = 0; index < 20; ++index) {
                Shell::Control control = Shell::ControlSwitches::plain(
                    {QStringLiteral("alert.%1").arg(index), QStringLiteral("Threshold %1").arg(index),
                     QStringLiteral("Sends a notification when crossed."), QStringLiteral("bell"), false});
                control.isOn = [this, index] { return alertsOn.value(index); };
                control.setOn = [this, index](bool on) { alertsOn[index] = on; };
                thresholds.append(control);
            }
            return thresholds;
        }});
    }

    QList<Shell::ControlGroup> groups() const { return Shell::ControlCatalogue(contributions).groups(true); }

    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults store;
    Core::Defaults defaults;
    Shell::Contributions contributions;
    Shell::FeatureLauncher launcher;
    QHash<int, bool> alertsOn;
};

} // namespace

static void ControlsBuildAllGroups(benchmark::State& state)
{
    BenchCatalogue catalogue;
    for (auto _ : state) {
        QList<Shell::ControlGroup> groups = catalogue.groups();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["switches"] = Shell::ControlCatalogue::switchCount(catalogue.groups());
}
BENCHMARK(ControlsBuildAllGroups)->Unit(benchmark::kMicrosecond);

static void ControlsSettingsSwitchWrite(benchmark::State& state)
{
    BenchCatalogue catalogue;
    const QList<Shell::ControlGroup> groups = catalogue.groups();
    const Shell::Control& control = groups.first().controls.first();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        control.setOn(on);
    }
}
BENCHMARK(ControlsSettingsSwitchWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same kind of write by one process, as a settings switch written
// through gsettings would be.
static void GSettingsSetKeyfile(benchmark::State& state)
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        state.SkipWithError("gsettings is not installed (libglib2.0-bin)");
        return;
    }
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    bool on = false;
    for (auto _ : state) {
        on = !on;
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.a11y"),
                                  QStringLiteral("always-show-universal-access-status"),
                                  on ? QStringLiteral("true") : QStringLiteral("false")});
        process.waitForFinished();
        if (process.exitCode() != 0) {
            state.SkipWithError("gsettings could not set the key (gsettings-desktop-schemas)");
            return;
        }
    }
}
BENCHMARK(GSettingsSetKeyfile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From the toggle to the pane painted again.
static void ControlsFlipInShownPane(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("No display: run under xvfb-run");
        return;
    }
    BenchCatalogue catalogue;
    UI::ControlsView view([&catalogue] { return catalogue.groups(); }, false, {});
    view.resize(560, 900);
    view.show();
    QCoreApplication::processEvents();
    QImage canvas(view.size() * view.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        view.model().set(QStringLiteral("bench.0"), on);
        QCoreApplication::processEvents();
        view.render(&canvas);
    }
}
BENCHMARK(ControlsFlipInShownPane)->Unit(benchmark::kMillisecond)->UseRealTime();
