#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class AudioOutputDevices;
}

namespace Features::Sound {

class SoundSwitcher;

// The sound family at its slot: reads the sound server's copy, which the
// server keeps current, so an opening never waits on it.
class AudioPaletteSource : public Shell::PaletteSource {
public:
    AudioPaletteSource(Platform::AudioOutputDevices& outputs, SoundSwitcher& switcher);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    Platform::AudioOutputDevices& m_outputs;
    SoundSwitcher& m_switcher;
};

} // namespace Features::Sound
