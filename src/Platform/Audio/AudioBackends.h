#pragma once

namespace Platform {

class AudioOutputDevices;
class EventSounds;
class SoundServer;

// Sound: output devices and their volume, the sound server whole, and the
// desktop's event sounds.
class AudioBackends {
public:
    virtual ~AudioBackends() = default;

    virtual AudioOutputDevices& outputDevices() = 0;
    virtual SoundServer& soundServer() = 0;
    virtual EventSounds& eventSounds() = 0;
};

} // namespace Platform
