// Reads through Defaults over the file-backed settings store, as the readout
// refresh and the service reconciles make them: a switch, a JSON record (the
// alert thresholds) and the panel sections. The "Undecoded" runs read through
// a new Defaults each time, so they pay the JSON decoding the cache saves.
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Alerts/AlertsSettings.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Platform/Settings/FileUserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Settings {
    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults store{folder.path() + QStringLiteral("/settings.plist")};
    Core::Defaults defaults{store};

    Settings()
    {
        store.setObject(Features::Clipboard::ClipboardSettings::Declared::historyEnabled.key, false);
        QList<Core::Threshold> thresholds = Core::Threshold::defaults();
        thresholds[3].isEnabled = true;
        defaults.rules().write(Features::Alerts::AlertsSettings::thresholds, thresholds);
        defaults.setPanelSections(Core::PanelSectionPreference::defaults().mid(0, 9));
    }
};

Settings& settings()
{
    static Settings shared;
    return shared;
}

} // namespace

static void ReadSwitch(benchmark::State& state)
{
    const Core::Defaults& defaults = settings().defaults;
    for (auto _ : state)
        benchmark::DoNotOptimize(defaults.rules().read(Features::Clipboard::ClipboardSettings::Declared::historyEnabled));
}
BENCHMARK(ReadSwitch);

static void ReadAlertThresholds(benchmark::State& state)
{
    const Core::Defaults& defaults = settings().defaults;
    for (auto _ : state)
        benchmark::DoNotOptimize(defaults.rules().read(Features::Alerts::AlertsSettings::thresholds));
}
BENCHMARK(ReadAlertThresholds);

static void ReadPanelSections(benchmark::State& state)
{
    const Core::Defaults& defaults = settings().defaults;
    for (auto _ : state)
        benchmark::DoNotOptimize(defaults.panelSections());
}
BENCHMARK(ReadPanelSections);

static void ReadAlertThresholdsUndecoded(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Core::Defaults(settings().store).rules().read(Features::Alerts::AlertsSettings::thresholds));
}
BENCHMARK(ReadAlertThresholdsUndecoded);

static void ReadPanelSectionsUndecoded(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Core::Defaults(settings().store).panelSections());
}
BENCHMARK(ReadPanelSectionsUndecoded);
