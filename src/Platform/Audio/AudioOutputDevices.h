#pragma once

#include "Platform/Audio/AudioOutputDevice.h"

#include <QList>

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

    // Devices with names beginning so are the mixer's own and never listed.
    static constexpr const char* mixerDevicePrefix = "com.tessary.app.mixer.";
};

} // namespace Platform
