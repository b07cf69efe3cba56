// Building the palette's system families as an opening does (quick, audio,
// power, windows, tray icons, automation by hand and by keyword, and the
// system commands), against a private PulseAudio with 20 null sinks and a
// microphone, with 200 automation rules; beside one `pactl list short sinks`
// process waited for, in the same run. Desktop services that need a session
// are the tests' stand-ins: each answers from memory, as the real ones do
// from their copies.
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Sources/AutomationKeywordSource.h"
#include "Features/Automation/AutomationPaletteSource.h"
#include "Features/Automation/AutomationStore.h"
#include "Features/KeepAwake/KeepAwakePaletteSource.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/MenuBarSections/MenuBarPaletteSource.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Features/Palette/Rows/Commands/SystemCommandsSource.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/QuickPaletteSource.h"
#include "Features/Sound/AudioPaletteSource.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsPaletteSource.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Displays/Fake/FakeDisplaySleep.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/PairedRuns.h"
#include "Support/PrivateSoundServer.h"
#include "Support/ScopedEnvironment.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Features;

namespace {

constexpr int sinkCount = 20;
constexpr int ruleCount = 200;

QByteArray twentySinks()
{
    QByteArray lines;
    for (int index = 0; index < sinkCount; ++index)
        lines += QStringLiteral("load-module module-null-sink sink_name=bench_out_%1 "
                                "sink_properties=device.description=Output%1\n")
                     .arg(index)
                     .toUtf8();
    lines += "load-module module-null-source source_name=bench_mic\n"
             "set-default-source bench_mic\n";
    return lines;
}

QList<Automation::AutomationRule> familyRules()
{
    using namespace Automation;
    QList<AutomationRule> rules;
    for (int index = 0; index < ruleCount; ++index) {
        AutomationRule rule{QUuid::createUuid(), QStringLiteral("Rule %1").arg(index), true, AutomationTrigger::Manual{},
                            {},
                            {AutomationAction::SetOutputVolume{30}, AutomationAction::Notify{QStringLiteral("Done"), {}}},
                            {}};
        if (index % 4 == 0)
            rule.trigger = AutomationTrigger::Keyword{QStringLiteral("kw%1").arg(index)};
        else if (index % 4 == 1)
            rule.trigger = AutomationTrigger::AppLaunched{QStringLiteral("org.example.app%1").arg(index),
                                                          QStringLiteral("App %1").arg(index)};
        rules.append(rule);
    }
    return rules;
}

struct FamiliesRig {
    PrivateSoundServer server{twentySinks()};
    ScopedEnvironment environment;
    QTemporaryDir folder;
    std::shared_ptr<Platform::Linux::PulseAudioConnection> connection;
    std::unique_ptr<Platform::Linux::PulseAudioOutputDevices> outputs;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
    std::unique_ptr<Sound::SoundSwitcher> switcher;

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFileManager fileManager;
    Platform::Fake::FakeSessionActions session;
    Platform::Fake::FakeDesktopSettings desktopSettings;
    Platform::Fake::FakeDisplaySleep displaySleep;
    Platform::Fake::FakeIdleInhibitor inhibitor;
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Platform::Fake::FakePermissionProbe probe;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};

    std::unique_ptr<QuickActions::QuickActionService> quickService;
    std::unique_ptr<KeepAwake::KeepAwakeService> keepAwake;
    std::unique_ptr<Windows::WindowService> windowService;
    std::unique_ptr<MenuBarSections::MenuBarSectionsService> menuBar;
    std::unique_ptr<Automation::AutomationEngine> engine;

    std::vector<std::unique_ptr<Shell::PaletteSource>> families;
    std::unique_ptr<Automation::AutomationKeywordSource> keyword;
    const char* failure = nullptr;

    FamiliesRig()
    {
        if ((failure = server.failure()))
            return;
        server.becomeTheServerOf(environment);
        connection = std::make_shared<Platform::Linux::PulseAudioConnection>();
        outputs = std::make_unique<Platform::Linux::PulseAudioOutputDevices>(connection);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(connection);
        switcher = std::make_unique<Sound::SoundSwitcher>(*sound, [] { return QMap<QString, QString>{}; });
        if (!eventually([&] { return outputs->current().size() == sinkCount && outputs->defaultInput(); }, 20000)) {
            failure = "the sound server's sinks never arrived";
            return;
        }
        windows.screenAreas = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
        probe.accessibilityTrusted = true;
        quickService = std::make_unique<QuickActions::QuickActionService>(desktopSettings, session, displaySleep);
        keepAwake = std::make_unique<KeepAwake::KeepAwakeService>(inhibitor, defaults);
        windowService = std::make_unique<Windows::WindowService>(
            Windows::WindowService::Dependencies{defaults, registry, windows, running, 1});
        menuBar = std::make_unique<MenuBarSections::MenuBarSectionsService>();
        Automation::AutomationStore rulesStore(folder.path());
        rulesStore.save(familyRules());
        rulesStore.flush();
        engine = std::make_unique<Automation::AutomationEngine>(
            std::make_unique<Automation::AutomationStore>(folder.path()), defaults.rules());
        engine->setEnabled(true);

        families.push_back(std::make_unique<QuickActions::QuickPaletteSource>(*quickService));
        families.push_back(std::make_unique<Sound::AudioPaletteSource>(*outputs, *switcher));
        families.push_back(std::make_unique<KeepAwake::KeepAwakePaletteSource>(*keepAwake));
        families.push_back(std::make_unique<Windows::WindowsPaletteSource>(*windowService, windows, probe));
        families.push_back(std::make_unique<MenuBarSections::MenuBarPaletteSource>(*menuBar));
        families.push_back(std::make_unique<Automation::AutomationPaletteSource>(*engine, [] {}));
        families.push_back(std::make_unique<Palette::SystemCommandsSource>(
            Palette::SystemCommandsSource::Parts{*outputs, windows, running, fileManager, session, 1}));
        keyword = std::make_unique<Automation::AutomationKeywordSource>(*engine);
    }

    qsizetype build()
    {
        const Shell::PaletteOpening opening{.generation = 1, .appName = QStringLiteral("Editor"), .appProcessId = 30};
        qsizetype rows = 0;
        for (const auto& family : families)
            rows += family->rows(opening).size();
        if (const auto answered = keyword->answer(QStringLiteral("kw40 staging now")))
            rows += answered->size();
        return rows;
    }
};

FamiliesRig& familiesRig()
{
    static FamiliesRig made;
    return made;
}

void BuildSystemFamiliesBesidePactl(benchmark::State& state)
{
    FamiliesRig& rig = familiesRig();
    if (rig.failure) {
        state.SkipWithError(rig.failure);
        return;
    }
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty()) {
        state.SkipWithError("needs pactl");
        return;
    }
    qsizetype rows = 0;
    const auto ours = [&] { return Bench::timeInProcess([&] { rows = rig.build(); }); };
    const auto anchor = [&] {
        return Bench::timeProgram(pactl, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    };
    ours();
    anchor();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor, std::max(Bench::wantedPairs(), 30));
    state.counters["rows"] = double(rows);
    Bench::reportWithinLimit("Building the system families (" + std::to_string(rows) + " rows)",
                             "pactl list short sinks", pairs, 0.002, "median <= 2 ms", "warm");
    Bench::reportPairs("Building the system families beside one sink listing", "pactl list short sinks", pairs,
                       {1.0, std::nullopt, "faster than one pactl process"}, "warm");
}
BENCHMARK(BuildSystemFamiliesBesidePactl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
