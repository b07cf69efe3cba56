// The settings panes of the computer's features, each made and painted
// offscreen, with the clipboard pane over 2,000 history entries and 50
// ignored apps: each should take at most 30 ms. And one key changed from a
// pane with its service told (the brightness step, saved to the settings
// file), beside one `gsettings set` process on the keyfile backend in the
// same run: at most 2 ms, and at least ten times faster. Needs a display for
// the panes: run under xvfb-run.
#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Clipboard/UI/ClipboardSettingsPane.h"
#include "Features/Displays/UI/DisplaysSettingsPane.h"
#include "Features/Input/UI/KeyboardCleaningSettingsSection.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/UI/KeepAwakeSettingsPane.h"
#include "Features/MenuBar/UI/StatusItemClickSection.h"
#include "Features/Sound/UI/SoundSettingsSections.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PairedRuns.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Makes a pane, lays it out at the window's width and paints it once.
Bench::RunCost paintedPane(const std::function<QWidget*()>& make)
{
    return Bench::timeInProcess([&make] {
        const std::unique_ptr<QWidget> pane(make());
        pane->resize(640, pane->sizeHint().height());
        pane->grab();
    });
}

void reportPane(const std::string& name, const std::function<QWidget*()>& make)
{
    paintedPane(make);
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < Bench::wantedPairs(); ++run) {
        const Bench::RunCost cost = paintedPane(make);
        wall.push_back(cost.wallSeconds);
        cpu.push_back(cost.cpuSeconds);
    }
    Bench::reportFigure("SettingsPanes." + name + " made and painted", Bench::medianOf(wall), Bench::medianOf(cpu),
                        0.030, {}, "<= 30 ms", Bench::cacheState(false));
}

struct BenchPanes {
    BenchPanes()
        : store(folder.filePath(QStringLiteral("settings.plist")))
        , defaults(store)
    {
        qputenv("TESSARY_HOME", folder.filePath(QStringLiteral("home")).toUtf8());
    }

    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults store;
    Core::Defaults defaults;
};

} // namespace

static void SettingsPanesMadeAndPainted(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("No display: run under xvfb-run");
        return;
    }
    BenchPanes bench;
    Core::SettingsRules& rules = bench.defaults.rules();
    Platform::Backends& platform = Platform::Backends::current();
    Features::Clipboard::ClipboardFeature clipboard(platform, bench.defaults);
    Features::Clipboard::ClipboardHistoryService& history = clipboard.history();
    for (int index = 0; index < 2000; ++index)
        history.record({Core::Payload::text(QStringLiteral("Entry %1 of the history, a line of the usual length").arg(index)),
                        QStringLiteral("org.example.Editor"), QStringLiteral("Editor")});
    QSet<QString> ignored;
    QList<Shell::IgnoredApp> installed;
    for (int index = 0; index < 50; ++index) {
        ignored.insert(QStringLiteral("org.example.App%1").arg(index));
        installed.append({QStringLiteral("org.example.App%1").arg(index), QStringLiteral("App number %1").arg(index)});
    }
    clipboard.settings().setIgnoredDesktopIDs(ignored);
    Features::KeepAwake::KeepAwakeService keepAwake(platform.desktop().idleInhibitor(), bench.defaults);
    for (auto _ : state) {
        reportPane("Clipboard", [&] {
            return new Features::Clipboard::ClipboardSettingsPane(
                {.settings = clipboard.settings(),
                 .history = history,
                 .autoClear = clipboard.autoClear(),
                 .accessibilityTrusted = [] { return true; },
                 .installedApps = [&installed] { return installed; }});
        });
        reportPane("Displays", [&] { return new Features::Displays::DisplaysSettingsPane(rules, {}); });
        reportPane("KeepAwake", [&] { return new Features::KeepAwake::KeepAwakeSettingsPane(keepAwake, rules, {}); });
        reportPane("Sound", [&] {
            auto* pane = new QWidget;
            auto* column = new QVBoxLayout(pane);
            const Features::Sound::SoundSettingsSections::Actions actions{rules, {}, {}};
            column->addWidget(Features::Sound::SoundSettingsSections::shortcuts({}));
            column->addWidget(Features::Sound::SoundSettingsSections::headphones(actions));
            column->addWidget(Features::Sound::SoundSettingsSections::mixer(actions));
            return pane;
        });
        reportPane("KeyboardCleaning",
                   [&] { return new Features::Input::KeyboardCleaningSettingsSection({.rules = rules}); });
        reportPane("MenuBarClick", [&] { return new Features::MenuBar::StatusItemClickSection(bench.defaults); });
    }
}
BENCHMARK(SettingsPanesMadeAndPainted)->Iterations(1)->Unit(benchmark::kMillisecond);

// A step chosen in the Displays pane: saved to the settings file, beside
// one gsettings process writing a key on the keyfile backend.
static void SettingsPaneKeyBesideGSettings(benchmark::State& state)
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs gsettings (libglib2.0-bin) and a display (run under xvfb-run)");
        return;
    }
    BenchPanes bench;
    Features::Displays::DisplaysSettingsPane pane(bench.defaults.rules(), {});
    QTemporaryDir config;
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    int choice = 0;
    for (auto _ : state) {
        const Bench::Pairs pairs = Bench::runPairs(
            [&] {
                return Bench::timeInProcess([&] {
                    choice = (choice + 1) % 4;
                    pane.stepPicker()->setCurrentIndex(choice);
                    emit pane.stepPicker()->activated(choice);
                });
            },
            [&] {
                return Bench::timeProgram(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.a11y"),
                                                      QStringLiteral("always-show-universal-access-status"),
                                                      choice % 2 ? QStringLiteral("true") : QStringLiteral("false")});
            });
        Bench::reportPairs("SettingsPanes.key change with its service", "gsettings set (keyfile)", pairs,
                           {.ratioAtMost = 0.1, .cpuAtMost = std::nullopt, .text = "<= 0.1 of gsettings"}, Bench::cacheState(false));
        std::vector<double> ours = pairs.column(pairs.ours, &Bench::RunCost::wallSeconds);
        Bench::reportFigure("SettingsPanes.key change alone", Bench::medianOf(ours),
                            Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::cpuSeconds)), 0.002, {},
                            "<= 2 ms", Bench::cacheState(false));
    }
    qunsetenv("GSETTINGS_BACKEND");
    qunsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(SettingsPaneKeyBesideGSettings)->Iterations(1)->Unit(benchmark::kMillisecond);
