#pragma once

#include "Platform/Audio/AudioOutputDevice.h"
#include "Platform/Audio/AudioOutputWatch.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// The sound outputs and their volume. Every call answers from what the
// backend already knows and returns at once; none waits for the sound server.
class AudioOutputDevices {
public:
    virtual ~AudioOutputDevices() = default;

    // Starts asking the sound system now, so that the first answers a view
    // needs are known by the time it reads them.
    virtual void prepare() {}

    // The default output's id; 0 when there is none, nothing when the sound
    // system cannot be asked.
    virtual std::optional<quint32> defaultOutputDevice() = 0;
    // Every output device, less the volume mixer's own.
    virtual QList<AudioOutputDevice> current() = 0;
    virtual bool isVolumeSettable(quint32 device) = 0;
    // The device's volume, 0...1, when it can be read.
    virtual std::optional<float> volume(quint32 device) = 0;
    // Clamps `level` to 0...1; true when the change was made or sent.
    virtual bool setVolume(float level, quint32 device) = 0;
    // Makes the device the default output and moves what is playing to it;
    // true when the change was sent.
    virtual bool setDefaultOutputDevice(quint32 device) = 0;

    // The device's mute; nothing when it has no mute control or is unknown.
    virtual std::optional<bool> isMuted(quint32 /*device*/) { return std::nullopt; }
    // True when the change was sent.
    virtual bool setMuted(quint32 /*device*/, bool /*muted*/) { return false; }

    // The default input (the microphone in use), from the same copy.
    struct Input {
        QString uid;
        QString name;
        // Nothing when it has no mute control.
        std::optional<bool> isMuted;
    };
    // Nothing when there is no default input, or it is not known yet.
    virtual std::optional<Input> defaultInput() { return std::nullopt; }
    virtual bool setInputMuted(const QString& /*uid*/, bool /*muted*/) { return false; }

    // While the watch given lives, calls `changed` on the GUI thread (the
    // caller's) after the answers above have taken in a change the sound
    // system told of; a burst of changes is told once, a frame after its
    // first. Nothing when the backend cannot follow the sound system.
    [[nodiscard]] virtual std::unique_ptr<AudioOutputWatch> watch(std::function<void()> /*changed*/) { return nullptr; }

    // Devices with names beginning so are the mixer's own and never listed.
    static constexpr const char* mixerDevicePrefix = "com.tessary.app.mixer.";
};

} // namespace Platform
