#include "Features/Sound/UI/SoundFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/AlertSoundRows.h"
#include "Features/Sound/AppDesktopEntry.h"
#include "Features/Sound/AudioPaletteSource.h"
#include "Features/Sound/AudioPriorityService.h"
#include "Features/Sound/HeadphoneGuard.h"
#include "Features/Sound/SoundControls.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Features/Sound/UI/AudioPrioritySection.h"
#include "Features/Sound/UI/SoundSettingsSections.h"
#include "Features/Sound/UI/VolumeMixerSection.h"
#include "Features/Sound/VolumeCommandSource.h"
#include "Features/Sound/MixerSectionModel.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Backends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/ServiceDemand/ServiceDemand.h"
#include "Shell/StatusMenu/AudioOutputMenu.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/Kit/FileIconCache.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QDir>

namespace Features::Sound {

namespace {

// Binds the shortcut stored under `key` to `owner`, or releases the owner
// when none is stored; says so when the combination is taken.
void registerSoundShortcut(Core::ShortcutRegistry& registry, const std::optional<Core::GlobalShortcut>& shortcut,
                           const QString& owner, const char* unavailable, std::function<void()> handler)
{
    if (!shortcut) {
        registry.release(owner);
        return;
    }
    if (!registry.registerShortcut(*shortcut, owner, std::move(handler)))
        Base::Log::shortcut().error(unavailable, Base::pub(shortcut->displayString()));
}

void showMicrophone(UI::HUD& hud, const std::optional<SoundSwitcher::MicrophoneState>& state)
{
    if (!state)
        hud.show(QStringLiteral("This microphone cannot be muted"), QStringLiteral("exclamationmark.triangle.fill"),
                 UI::HUD::errorTint);
    else if (state->muted)
        hud.show(state->name + QStringLiteral(" muted"), QStringLiteral("mic.slash.fill"), QColor(Qt::red));
    else
        hud.show(state->name + QStringLiteral(" on"), QStringLiteral("mic.fill"), UI::HUD::primaryTint());
}

} // namespace

SoundFeature::SoundFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults)
    : m_platform(platform)
    , m_settings(std::make_unique<SoundSettings>(defaults))
{
    Platform::SoundServer& server = platform.audio().soundServer();
    m_guard = std::make_unique<HeadphoneGuard>(server, [&settings = *m_settings] { return settings.headphoneGuardLevel(); });
    m_priority = std::make_unique<AudioPriorityService>(server, *m_settings);
    m_switcher = std::make_unique<SoundSwitcher>(server, [&settings = *m_settings] { return settings.appOutputDevices(); });
    m_record = std::make_unique<Core::SystemStateRecord>(
        QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json")));
    VolumeMixerService::Owners owners{
        [&running = platform.applications().runningApplications()] {
            QHash<qint32, QString> apps;
            for (const Platform::RunningApplication& app : running.applications())
                if (app.isRegular && app.identifier)
                    apps.insert(app.pid, *app.identifier);
            return apps;
        },
        &platform.hardware().processIdentities(),
    };
    m_mixer = std::make_unique<VolumeMixerService>(tick, server, *m_settings, *m_record, std::move(owners));
}

SoundFeature::~SoundFeature() = default;

void SoundFeature::applyHeadphoneGuard()
{
    if (m_settings->headphoneGuardEnabled())
        m_guard->start();
    else
        m_guard->stop();
}

void SoundFeature::applyPriority()
{
    if (m_settings->priorityEnabled())
        m_priority->start();
    else
        m_priority->stop();
}

void SoundFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    m_appIcon = [&icons = context.fileIcons](const QString& desktopId) {
        const std::optional<QString> entry = AppDesktopEntry::locate(desktopId);
        return entry ? icons.icon(*entry) : QIcon();
    };
    Shell::Contributions& contributions = context.contributions;
    Core::ShortcutRegistry& registry = context.core.shortcutRegistry();
    Core::Defaults& defaults = context.defaults;
    UI::HUD& hud = context.hud;
    SoundSwitcher& switcher = *m_switcher;
    // A rule sets an app's level through the mixer, which runs only with its section.
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::appVolume, [&mixer = *m_mixer](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            if (!mixer.isRunning())
                return Base::failure(QStringLiteral("Switch on the Volume section for per-app volume"));
            mixer.setVolume(float(step.percent) / 100.0f, step.id);
            return {};
        }});
    m_paletteRows = std::make_unique<AudioPaletteSource>(m_platform.audio().outputDevices(), switcher);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::audio, m_paletteRows.get()});
    m_volumeRows = std::make_unique<VolumeCommandSource>(m_platform.audio().outputDevices());
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_volumeRows.get()});

    contributions.add(Shell::Contributions::Settings{QStringLiteral("sound"), SoundSettings::declarations()});

    const auto registerCycle = [&registry, &defaults, &switcher, &hud] {
        registerSoundShortcut(registry, defaults.outputDeviceCycleShortcut(), QStringLiteral("outputDeviceCycleShortcut"),
                              "{} is unavailable; output cycling has no shortcut", [&switcher, &hud] {
                                  switcher.cycleOutput([&hud](const std::optional<Platform::SoundDevice>& device) {
                                      if (device)
                                          hud.show(device->name, QStringLiteral("speaker.wave.2.fill"),
                                                   UI::HUD::primaryTint());
                                  });
                              });
    };
    const auto registerMicrophone = [&registry, &defaults, &switcher, &hud] {
        registerSoundShortcut(registry, defaults.shortcut(SoundSettings::Declared::microphoneMuteShortcut),
                              QStringLiteral("microphoneMuteShortcut"),
                              "{} is unavailable; microphone mute has no shortcut", [&switcher, &hud] {
                                  switcher.toggleMicrophone(
                                      [&hud](const auto& state) { showMicrophone(hud, state); });
                              });
    };
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("outputDeviceCycleShortcut"), registerCycle});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("microphoneMuteShortcut"), registerMicrophone});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerAudioAndColourShortcuts,
                                                   [registerCycle, registerMicrophone] {
                                                       registerCycle();
                                                       registerMicrophone();
                                                   }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::applyHeadphoneGuardAndAudioPriority, [this] {
                                                       m_mixer->restoreLeftOver();
                                                       applyHeadphoneGuard();
                                                       applyPriority();
                                                   }});
    VolumeMixerService& mixer = *m_mixer;
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::volumeMixer,
        Shell::FeatureLauncher::Control{
            [&mixer] { return mixer.isRunning(); },
            [&mixer, &running = m_platform.applications().runningApplications()] {
                // Streams belong to the apps on the desktop: follow them while the mixer runs.
                running.watch();
                mixer.start(Shell::ServiceDemand::startInterval(Shell::BackgroundService::volumeMixer).value_or(2.0));
            },
            [&mixer] { mixer.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopVolumeMixer, [&mixer] { mixer.releaseNow(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels, [this] {
                                                         m_guard->stop();
                                                         m_priority->stop();
                                                     }});

    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::volume,
        .title = QStringLiteral("Volume Mixer"),
        .symbol = QStringLiteral("slider.horizontal.3"),
        .summary = QStringLiteral("Per-app volume, output routing and the microphone"),
        .keywords = {"sound", "audio", "mixer", "per app volume"},
        .missingTile = QStringLiteral("Per-app levels"),
    };
    section.make = [this, &mixer, &outputs = m_platform.audio().outputDevices()]() -> QWidget* {
        return new VolumeMixerSection(mixer, outputs, m_appIcon);
    };
    section.tile = [&mixer] {
        return Shell::PanelTileState{MixerSectionModel::tileText(mixer.serverAnswers()), false, std::nullopt};
    };
    contributions.add(section);

    contributions.add(Shell::AudioOutputMenu::line(m_platform.audio().outputDevices()));
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::toggleMicrophone,
        [&switcher, &hud](const QVariant&) {
            switcher.toggleMicrophone([&hud](const auto& state) { showMicrophone(hud, state); });
        },
        [&switcher](Shell::StatusMenuState& state) { state.microphoneMuted = switcher.microphoneMuted(); },
    });

    contributions.add(Shell::Contributions::Control{
        QStringLiteral("sound"), 0, [this, &contributions, &registry, &defaults] {
            return SoundControls::make({*m_settings, contributions, registry, [this] { applyHeadphoneGuard(); },
                                        [this] { applyPriority(); }, [this] { m_mixer->capBoostedVolumes(); }},
                                       Shell::PanelSectionAvailability(defaults, contributions));
        }});

    contributions.add(Shell::Contributions::SettingsPane{
        Shell::SettingsPane::sound,
        QStringLiteral("Sound"),
        QStringLiteral("Sound"),
        QStringLiteral("speaker.wave.2"),
        Core::Tint::pink,
        Shell::SettingsPaneGroup::computer,
        4,
        {},
        {QStringLiteral("output device"), QStringLiteral("next output"), QStringLiteral("audio shortcut"),
         QStringLiteral("speakers"), QStringLiteral("device priority"), QStringLiteral("preferred device"),
         QStringLiteral("audio priority"), QStringLiteral("microphone priority"), QStringLiteral("headphones"),
         QStringLiteral("unplugged"), QStringLiteral("boost"), QStringLiteral("louder"), QStringLiteral("150%")},
        {},
    });
    const auto actions = [this, &defaults] {
        return SoundSettingsSections::Actions{defaults.rules(), [this] { applyHeadphoneGuard(); },
                                              [this] { m_mixer->capBoostedVolumes(); }};
    };
    contributions.add(Shell::Contributions::SettingsSection{
        Shell::SettingsPane::sound, 10, SoundSettingsSections::shortcutsLabels(),
        [this, &defaults, &contributions, &registry]() -> QWidget* {
            return SoundSettingsSections::shortcuts(UI::keyedRecorder(m_recorders->maker(), defaults, contributions, registry));
        }});
    contributions.add(Shell::Contributions::SettingsSection{
        Shell::SettingsPane::sound, 20, SoundSettingsSections::headphonesLabels(),
        [actions]() -> QWidget* { return SoundSettingsSections::headphones(actions()); }});
    contributions.add(Shell::Contributions::SettingsSection{
        Shell::SettingsPane::sound, 40, SoundSettingsSections::mixerLabels(),
        [actions]() -> QWidget* { return SoundSettingsSections::mixer(actions()); }});
    contributions.add(Shell::Contributions::SettingsSection{
        Shell::SettingsPane::sound, 30, AudioPrioritySection::labels(),
        [this, &server = m_platform.audio().soundServer()] {
            return new AudioPrioritySection(*m_settings, server, [this] { applyPriority(); });
        }});
    m_alertSoundRows = std::make_unique<Shell::PaletteRowsSource>([&mixer = *m_mixer] {
        // As the mixer last read them: the sound server is never waited for here.
        const VolumeMixerService::Devices& devices = mixer.devices();
        return AlertSoundRows::rows(devices.outputs, devices.alertSounds,
                                    [&mixer](const Platform::SoundDevice& device) { mixer.selectSystemOutputDevice(device); });
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::keyboardLightAndSystemSounds, m_alertSoundRows.get()});
}

} // namespace Features::Sound
