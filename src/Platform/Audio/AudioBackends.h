#pragma once

namespace Platform {

class AudioOutputDevices;

// Sound: output devices and their volume.
class AudioBackends {
public:
    virtual ~AudioBackends() = default;

    virtual AudioOutputDevices& outputDevices() = 0;
};

} // namespace Platform
