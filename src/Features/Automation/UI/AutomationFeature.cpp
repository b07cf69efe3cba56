#include "Features/Automation/UI/AutomationFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Automation/AutomationAppSource.h"
#include "Features/Automation/AutomationClockSource.h"
#include "Features/Automation/AutomationCoordinator.h"
#include "Features/Automation/AutomationDisplaySource.h"
#include "Features/Automation/AutomationEngine.h"
#include "Features/Automation/AutomationKeyword.h"
#include "Features/Automation/AutomationKeywordSource.h"
#include "Features/Automation/AutomationPaletteSource.h"
#include "Features/Automation/AutomationReservedWords.h"
#include "Features/Automation/AutomationPortSource.h"
#include "Features/Automation/AutomationPowerSource.h"
#include "Features/Automation/AutomationSettings.h"
#include "Features/Automation/AutomationStore.h"
#include "Features/Automation/AutomationWakeSource.h"
#include "Features/Automation/AutomationWifiSource.h"
#include "Features/Automation/UI/AutomationPage.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Base/Text/PlatformWording.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Audio/SoundSnapshot.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"

namespace Features::Automation {

namespace {

QList<QString> automationFeatureDisplayNames(Platform::DisplayOutputs& outputs)
{
    QList<QString> names;
    if (!outputs.isAvailable())
        return names;
    for (const Platform::DisplayOutput& output : outputs.active())
        names.append(Displays::DisplayLevels::name(output.isBuiltIn, output.edidName));
    return names;
}

} // namespace

AutomationFeature::AutomationFeature(Platform::Backends& platform, Core::Defaults& defaults, Lent lent)
    : m_engine(std::make_unique<AutomationEngine>(AutomationStore::atDefaultLocation(), defaults.rules()))
{
    AutomationActionPerformer::Services services = std::move(lent.services);
    Platform::PermissionProbe& probe = platform.permissions().permissionProbe();
    if (!services.accessibilityTrusted)
        services.accessibilityTrusted = [&probe] { return probe.isAccessibilityTrusted(); };
    Platform::AudioOutputDevices& audio = platform.audio().outputDevices();
    Platform::SoundServer& sound = platform.audio().soundServer();
    const auto refused = [] { return Base::PlatformWording::text(QStringLiteral("Core Audio refused the change")); };
    if (!services.setOutputVolume)
        services.setOutputVolume = [&audio, refused](int percent) -> std::optional<QString> {
            const std::optional<quint32> device = audio.defaultOutputDevice();
            if (!device || *device == 0)
                return QStringLiteral("No output device");
            if (!audio.isVolumeSettable(*device))
                return QStringLiteral("This output has no software volume");
            if (!audio.setVolume(float(percent) / 100.0f, *device))
                return refused();
            return std::nullopt;
        };
    if (!services.setOutputDevice)
        services.setOutputDevice = [&sound, refused](const QString& uid, const QString& name) -> std::optional<QString> {
            const std::optional<Platform::SoundSnapshot> now = sound.read();
            if (!now || !now->output(uid))
                return name + QStringLiteral(" is not connected");
            if (!sound.setDefaultDevice(Platform::SoundDeviceKind::output, uid))
                return refused();
            return std::nullopt;
        };
    if (!services.muteMicrophone)
        services.muteMicrophone = [&sound](bool mute) -> std::optional<QString> {
            const std::optional<Platform::SoundSnapshot> now = sound.read();
            const Platform::SoundDevice* input = now ? now->input(now->defaultInputUid) : nullptr;
            if (!input || !input->isMuted)
                return QStringLiteral("This microphone has no mute control");
            sound.setDeviceMuted(Platform::SoundDeviceKind::input, input->uid, mute);
            return std::nullopt;
        };
    // Tray icons belong to their programs here: none can be hidden.
    if (!services.menuBarIcons)
        services.menuBarIcons = [](bool) -> std::optional<QString> { return MenuBarSections::MenuBarSectionsService::unavailableReason(); };
    m_performer = std::make_unique<AutomationActionPerformer>(std::move(services), platform.applications().catalogue(),
                                                              platform.desktop().notifier(), lent.scriptsFolder,
                                                              lent.runner, lent.path);

    Platform::DisplayOutputs& outputs = platform.displays().outputs();
    Platform::SleepWatcher& sleep = platform.desktop().sleepWatcher();
    AutomationCoordinator::Sources sources;
    sources[AutomationSource::apps] = std::make_unique<AutomationAppSource>(platform.applications().runningApplications());
    sources[AutomationSource::wifi] = std::make_unique<AutomationWifiSource>(platform.network().wifi());
    sources[AutomationSource::power] =
        std::make_unique<AutomationPowerSource>(platform.devices().powerSupplies(), platform.devices().powerChanges());
    sources[AutomationSource::displays] =
        std::make_unique<AutomationDisplaySource>([&outputs] { return automationFeatureDisplayNames(outputs); });
    if (lent.listeningPorts)
        sources[AutomationSource::ports] = std::make_unique<AutomationPortSource>(lent.listeningPorts);
    AutomationEngine& engine = *m_engine;
    auto clock = std::make_unique<AutomationClockSource>([&engine] { return engine.rules(); }, sleep);
    sources[AutomationSource::clock] = std::move(clock);
    sources[AutomationSource::wake] = std::make_unique<AutomationWakeSource>(sleep);

    Platform::RunningApplications& running = platform.applications().runningApplications();
    Platform::WifiLink& wifi = platform.network().wifi();
    Platform::PowerSupplies& supplies = platform.devices().powerSupplies();
    AutomationCoordinator::Readings readings{
        .onBattery = [&supplies] { return AutomationPowerSource::onBattery(supplies); },
        .network = [&wifi] { return AutomationWifiSource::network(wifi); },
        .runningApps =
            [&running] {
                QSet<QString> ids;
                for (const Platform::RunningApplication& app : running.applications())
                    if (app.identifier)
                        ids.insert(*app.identifier);
                return ids;
            },
        .displays = [&outputs] { return automationFeatureDisplayNames(outputs); },
    };
    m_coordinator = std::make_unique<AutomationCoordinator>(engine, std::move(sources), std::move(readings));

    m_reservedWords = std::make_unique<AutomationReservedWords>(std::move(lent.reservedWords), lent.scriptsFolder);
    m_keywordRows = std::make_unique<AutomationKeywordSource>(engine);
    m_editorSources = std::move(lent.editorSources);
    if (!m_editorSources.displays)
        m_editorSources.displays = [&outputs] { return QStringList(automationFeatureDisplayNames(outputs)); };
    if (!m_editorSources.currentNetwork)
        m_editorSources.currentNetwork = [&wifi] { return AutomationWifiSource::network(wifi); };
    if (!m_editorSources.outputDevices)
        m_editorSources.outputDevices = [&sound] {
            QList<AutomationEditorSources::Choice> devices;
            if (const std::optional<Platform::SoundSnapshot> now = sound.read())
                for (const Platform::SoundDevice& device : now->outputs)
                    devices.append({device.uid, device.name});
            return devices;
        };
}

// The coordinator goes first: it takes its hooks back from the engine.
AutomationFeature::~AutomationFeature()
{
    m_coordinator.reset();
    m_performer.reset();
    AutomationKeyword::reservedProvider() = nullptr;
    m_paletteRows.reset();
    m_keywordRows.reset();
}

void AutomationFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    AutomationEngine& engine = *m_engine;
    AutomationCoordinator& coordinator = *m_coordinator;
    AutomationActionPerformer& performer = *m_performer;
    if (!performer.services().showHUD)
        performer.services().showHUD = [&hud = context.hud](const QString& line) {
            hud.show(line, QStringLiteral("wand.and.stars"), UI::HUD::primaryTint());
        };
    contributions.add(Shell::Contributions::Settings{QStringLiteral("automation"), AutomationSettings::declarations()});
    AutomationKeyword::reservedProvider() = [&reserved = *m_reservedWords] { return reserved.words(); };
    m_paletteRows = std::make_unique<AutomationPaletteSource>(
        engine, [&mainWindow = context.mainWindow] { mainWindow.show(Shell::MainDestination::automation); });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedAutomationKeyword, m_keywordRows.get()});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherAutomation, m_paletteRows.get()});
    Shell::Contributions::Page page{Shell::MainDestination::automation};
    page.make = [this, &engine] {
        m_page = new AutomationPage(engine, m_editorSources);
        return Shell::MainPage{m_page, {}};
    };
    // The page's state lives while it is in view.
    page.start = [this] {
        if (m_page)
            m_page->start();
    };
    page.stop = [this] {
        if (m_page)
            m_page->stop();
    };
    contributions.add(page);
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startAutomation,
                                                   [&coordinator, &performer] { coordinator.start(&performer); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopAutomationAndOverlays, [&coordinator, &engine] {
                                                         coordinator.stop();
                                                         engine.store().flush();
                                                     }});
    // Among the system's switches, after the tray icons.
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 4, [&engine] {
        Shell::Control control{
            .id = QStringLiteral("automation"),
            .title = QStringLiteral("Automation"),
            .summary = QStringLiteral("Rules that act when something happens. Each rule has its own switch too."),
            .symbol = QStringLiteral("wand.and.stars"),
        };
        if (engine.pauseReason())
            control.requirement = QStringLiteral("Paused after too many runs in a minute");
        control.isOn = [&engine] { return engine.isEnabled(); };
        control.setOn = [&engine](bool on) { engine.setEnabled(on); };
        return QList<Shell::Control>{control};
    }});
}

} // namespace Features::Automation
