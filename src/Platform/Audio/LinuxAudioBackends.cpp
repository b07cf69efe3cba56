#include "Platform/Audio/LinuxAudioBackends.h"

#include "Platform/Audio/PulseAudioOutputDevices.h"

namespace Platform::Linux {

LinuxAudioBackends::LinuxAudioBackends() = default;

LinuxAudioBackends::~LinuxAudioBackends() = default;

AudioOutputDevices& LinuxAudioBackends::outputDevices()
{
    return m_outputDevices.get();
}

} // namespace Platform::Linux
