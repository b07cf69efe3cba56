#include "Features/Automation/UI/AutomationFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Automation/Running/AutomationActionPerformer.h"
#include "Features/Automation/Sources/AutomationAppSource.h"
#include "Features/Automation/Sources/AutomationClockSource.h"
#include "Features/Automation/Running/AutomationCoordinator.h"
#include "Features/Automation/Sources/AutomationDisplaySource.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationKeyword.h"
#include "Features/Automation/Sources/AutomationKeywordSource.h"
#include "Features/Automation/AutomationPaletteSource.h"
#include "Features/Automation/Rules/AutomationReservedWords.h"
#include "Features/Automation/Sources/AutomationPortSource.h"
#include "Features/Automation/Sources/AutomationPowerSource.h"
#include "Features/Automation/AutomationSettings.h"
#include "Features/Automation/AutomationStore.h"
#include "Features/Automation/Sources/AutomationWakeSource.h"
#include "Features/Automation/Sources/AutomationWifiSource.h"
#include "Features/Automation/UI/AutomationPage.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Audio/SoundSnapshot.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/ListeningPorts.h"
#include "Shell/Services/ScriptOutput.h"
#include "Shell/Services/WifiNamePermission.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"

#include <QCoreApplication>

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

// The sound device's steps, on the platform's sound server.
void automationFeatureSoundSteps(AutomationActionPerformer::Services& services, Platform::AudioBackends& audioBackends)
{
    Platform::AudioOutputDevices& audio = audioBackends.outputDevices();
    Platform::SoundServer& sound = audioBackends.soundServer();
    const auto refused = [] {
        return Base::failure(QStringLiteral("The sound server refused the change"));
    };
    services.setOutputVolume = [&audio, refused](int percent) -> Base::Result<void> {
        const std::optional<quint32> device = audio.defaultOutputDevice();
        if (!device || *device == 0)
            return Base::failure(QStringLiteral("No output device"));
        if (!audio.isVolumeSettable(*device))
            return Base::failure(QStringLiteral("This output has no software volume"));
        if (!audio.setVolume(float(percent) / 100.0f, *device))
            return refused();
        return {};
    };
    services.setOutputDevice = [&sound, refused](const QString& uid, const QString& name) -> Base::Result<void> {
        const std::optional<Platform::SoundSnapshot> now = sound.read();
        if (!now || !now->output(uid))
            return Base::failure(name + QStringLiteral(" is not connected"));
        if (!sound.setDefaultDevice(Platform::SoundDeviceKind::output, uid))
            return refused();
        return {};
    };
    services.muteMicrophone = [&sound](bool mute) -> Base::Result<void> {
        const std::optional<Platform::SoundSnapshot> now = sound.read();
        const Platform::SoundDevice* input = now ? now->input(now->defaultInputUid) : nullptr;
        if (!input || !input->isMuted)
            return Base::failure(QStringLiteral("This microphone has no mute control"));
        sound.setDeviceMuted(Platform::SoundDeviceKind::input, input->uid, mute);
        return {};
    };
}

} // namespace

AutomationFeature::AutomationFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_engine(std::make_unique<AutomationEngine>(AutomationStore::atDefaultLocation(), defaults.rules()))
{
    Platform::DisplayOutputs& outputs = platform.displays().outputs();
    Platform::SleepWatcher& sleep = platform.desktop().sleepWatcher();
    AutomationCoordinator::Sources sources;
    sources[AutomationSource::apps] = std::make_unique<AutomationAppSource>(platform.applications().runningApplications());
    sources[AutomationSource::wifi] = std::make_unique<AutomationWifiSource>(platform.network().wifi());
    sources[AutomationSource::power] =
        std::make_unique<AutomationPowerSource>(platform.devices().powerSupplies(), platform.devices().powerChanges());
    sources[AutomationSource::displays] =
        std::make_unique<AutomationDisplaySource>([&outputs] { return automationFeatureDisplayNames(outputs); });
    sources[AutomationSource::ports] = std::make_unique<AutomationPortSource>([this] {
        return m_listeningPorts ? m_listeningPorts->read() : QList<Shell::ListeningPorts::Port>();
    });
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

    m_keywordRows = std::make_unique<AutomationKeywordSource>(engine);
    Platform::SoundServer& sound = platform.audio().soundServer();
    m_editorSources.displays = [&outputs] { return QStringList(automationFeatureDisplayNames(outputs)); };
    m_editorSources.currentNetwork = [&wifi] { return AutomationWifiSource::network(wifi); };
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

// Copying, opening a link, asking who is in front and the sound device are
// the platform's; large type and the HUD the composition's.
void AutomationFeature::makePerformer(UI::FeatureContext& context)
{
    Platform::Backends& platform = m_platform;
    AutomationActionPerformer::Services services;
    automationFeatureSoundSteps(services, platform.audio());
    services.accessibilityTrusted = [&probe = platform.permissions().permissionProbe()] {
        return probe.isAccessibilityTrusted();
    };
    // Tray icons belong to their programs here: none can be hidden.
    services.menuBarIcons = [](bool) -> Base::Result<void> {
        return Base::failure(MenuBarSections::MenuBarSectionsService::unavailableReason());
    };
    services.copy = [&pasteboard = platform.clipboard().pasteboard()](const QString& text) { pasteboard.writeText(text); };
    services.showLargeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); };
    services.showHUD = [&hud = context.hud](const QString& line) {
        hud.show(line, QStringLiteral("wand.and.stars"), UI::HUD::primaryTint());
    };
    services.openLink = [&opener = platform.desktop().addressOpener()](const QUrl& address) {
        return opener.open(address.toString());
    };
    services.selfInFront = [&front = platform.desktop().frontmostApplication()] {
        const std::optional<qint64> pid = front.processId();
        return pid && *pid == QCoreApplication::applicationPid();
    };
    services.scripts = [&scripts = m_scripts.emplace(context.services)] { return scripts.get(); };
    m_performer = std::make_unique<AutomationActionPerformer>(std::move(services), context.contributions,
                                                              platform.applications().catalogue(),
                                                              platform.desktop().notifier());
}

// The lists of the steps other features bring come from those features.
void AutomationFeature::fillEditorSources(const Shell::Contributions& contributions)
{
    using Kind = Shell::AutomationStepKind;
    const auto choices = [&contributions](Kind kind) {
        return [&contributions, kind] {
            const Shell::Contributions::AutomationStep* step = contributions.automationStep(kind);
            return step && step->choices ? step->choices() : QList<Shell::AutomationChoice>();
        };
    };
    m_editorSources.vpns = choices(Kind::connectVPN);
    m_editorSources.refreshVpns = [&contributions](QObject* context, std::function<void()> arrived) {
        if (const Shell::Contributions::AutomationStep* step = contributions.automationStep(Kind::connectVPN);
            step && step->refreshChoices)
            step->refreshChoices(context, std::move(arrived));
    };
    m_editorSources.layouts = choices(Kind::applyLayout);
    m_editorSources.scripts = choices(Kind::runScript);
    m_editorSources.networkNamesReadable = [&names = *m_networkNames] {
        return names && names->state() == Shell::WifiNamePermission::State::allowed;
    };
}

void AutomationFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    AutomationEngine& engine = *m_engine;
    AutomationCoordinator& coordinator = *m_coordinator;
    makePerformer(context);
    AutomationActionPerformer& performer = *m_performer;
    const Shell::ServiceRef<Shell::ListeningPorts>& ports = m_portsService.emplace(context.services);
    m_networkNames.emplace(context.services);
    // The editors offer the installed apps, once the page is made.
    m_editorSources.apps = [apps = Shell::ServiceRef<Shell::InstalledApps>(context.services)] {
        return apps ? apps->apps() : QList<Core::LaunchableApp>{};
    };
    fillEditorSources(contributions);
    contributions.add(Shell::Contributions::Settings{QStringLiteral("automation"), AutomationSettings::declarations()});
    m_reservedWords = std::make_unique<AutomationReservedWords>(contributions);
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
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startAutomation, [this, &ports, &coordinator, &performer] {
                                                       m_listeningPorts = ports.get();
                                                       coordinator.start(&performer);
                                                   }});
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
