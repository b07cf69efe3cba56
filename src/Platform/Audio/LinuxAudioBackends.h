#pragma once

#include "Platform/Audio/AudioBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class PulseAudioOutputDevices;

// The sound server over libpulse (PulseAudio, or PipeWire's pulse server),
// connected on first use.
class LinuxAudioBackends : public AudioBackends {
public:
    LinuxAudioBackends();
    ~LinuxAudioBackends() override;

    AudioOutputDevices& outputDevices() override;

private:
    LazyBackend<PulseAudioOutputDevices> m_outputDevices;
};

} // namespace Platform::Linux
