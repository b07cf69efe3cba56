#include "Features/Sound/AudioPaletteSource.h"

#include "Features/Sound/AudioPaletteRows.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Platform/Audio/AudioOutputDevices.h"

namespace Features::Sound {

AudioPaletteSource::AudioPaletteSource(Platform::AudioOutputDevices& outputs, SoundSwitcher& switcher)
    : m_outputs(outputs)
    , m_switcher(switcher)
{
}

Shell::PaletteSource::Rows AudioPaletteSource::rows(const Shell::PaletteOpening&)
{
    Platform::AudioOutputDevices& outputs = m_outputs;
    SoundSwitcher& switcher = m_switcher;
    return AudioPaletteRows::rows(
        {outputs.defaultInput(), outputs.current(), outputs.defaultOutputDevice()},
        {
            .toggleMicrophone =
                [&outputs](const QString& uid) {
                    // Flips the state it has now, on the microphone the row was built for.
                    const std::optional<Platform::AudioOutputDevices::Input> now = outputs.defaultInput();
                    if (now && now->uid == uid && now->isMuted)
                        outputs.setInputMuted(uid, !*now->isMuted);
                },
            .switchOutput = [&switcher](const QString& uid) { switcher.switchOutput(uid); },
            .cycle = [&switcher] { switcher.cycleOutput(); },
        });
}

} // namespace Features::Sound
