#pragma once

#include "Shell/FeatureModule.h"

#include <QIcon>

#include <functional>
#include <memory>

namespace Shell {
class PaletteSource;
}

namespace Core {
class Defaults;
class SharedTick;
class SystemStateRecord;
} // namespace Core

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Features::Sound {

class AudioPriorityService;
class HeadphoneGuard;
class SoundSettings;
class SoundSwitcher;
class AudioPaletteSource;
class VolumeCommandSource;
class VolumeMixerService;

// Sound: the output-cycling and microphone-mute shortcuts with their
// overlays, the status menu's outputs and microphone, the headphone guard,
// device priority with its section of the Sound pane, and the Sound
// switches of the controls, and the volume mixer's per-app levels and
// outputs, put back at stop, quit and the launch after a crash.
class SoundFeature : public Shell::FeatureModule {
public:
    SoundFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults);
    ~SoundFeature() override;

    void install(UI::FeatureContext& context);

    SoundSettings& settings() { return *m_settings; }
    HeadphoneGuard& headphoneGuard() { return *m_guard; }
    AudioPriorityService& priority() { return *m_priority; }
    SoundSwitcher& switcher() { return *m_switcher; }
    VolumeMixerService& mixer() { return *m_mixer; }


    // Starts or stops each as its switch says.
    void applyHeadphoneGuard();
    void applyPriority();

private:
    Platform::Backends& m_platform;
    std::unique_ptr<SoundSettings> m_settings;
    std::unique_ptr<HeadphoneGuard> m_guard;
    std::unique_ptr<AudioPriorityService> m_priority;
    std::unique_ptr<SoundSwitcher> m_switcher;
    std::unique_ptr<Core::SystemStateRecord> m_record;
    std::unique_ptr<VolumeMixerService> m_mixer;
    std::unique_ptr<AudioPaletteSource> m_paletteRows;
    std::unique_ptr<VolumeCommandSource> m_volumeRows;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    // The panel's mixer draws each app with the icon of its desktop entry,
    // found by desktop id; set at install.
    std::function<QIcon(const QString& desktopId)> m_appIcon;
    std::unique_ptr<Shell::PaletteSource> m_alertSoundRows;
};

} // namespace Features::Sound
