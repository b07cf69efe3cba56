#pragma once

namespace Platform {

class AudioOutputDevices;
class SoundServer;

// Sound: output devices and their volume, and the sound server whole.
class AudioBackends {
public:
    virtual ~AudioBackends() = default;

    virtual AudioOutputDevices& outputDevices() = 0;
    virtual SoundServer& soundServer() = 0;
};

} // namespace Platform
