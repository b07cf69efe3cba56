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
    using Failure = std::function<void(const QString& sentence)>;

    SystemSoundCommands(Platform::AudioOutputDevices& outputs, Overlay overlay, Failure failure = {});

    // Without an output, a mute control or the server's consent it says why
    // through `failure`.
    void toggleMute();
    // Turning up also unmutes; turning down leaves the mute as it is.
    void step(bool up);

private:
    void fail(const QString& sentence) const;

    Platform::AudioOutputDevices& m_outputs;
    Overlay m_overlay;
    Failure m_failure;
};

} // namespace Features::Palette
