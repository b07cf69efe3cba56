#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class AudioOutputDevices;
}

namespace Features::Sound {

// The typed "volume 40": one row that sets the default output's volume,
// read from the sound server's copy, so a keystroke never waits on it.
class VolumeCommandSource : public Shell::PaletteSource {
public:
    explicit VolumeCommandSource(Platform::AudioOutputDevices& outputs);

    std::optional<Rows> answer(const QString& query) override;

private:
    Platform::AudioOutputDevices& m_outputs;
};

} // namespace Features::Sound
