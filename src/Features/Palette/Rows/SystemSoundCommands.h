#pragma once

#include <QString>

#include <functional>

namespace Platform {
class AudioOutputDevices;
}

namespace Features::Palette {

// Mute and the volume step of the palette's sound rows, on the default output
// as the sound server last told it; never waits for the server.
class SystemSoundCommands {
public:
    using Overlay = std::function<void(const QString& text, const QString& symbol)>;

    SystemSoundCommands(Platform::AudioOutputDevices& outputs, Overlay overlay);

    // Nothing without an output or a mute control.
    void toggleMute();
    // Turning up also unmutes; turning down leaves the mute as it is.
    void step(bool up);

private:
    Platform::AudioOutputDevices& m_outputs;
    Overlay m_overlay;
};

} // namespace Features::Palette
