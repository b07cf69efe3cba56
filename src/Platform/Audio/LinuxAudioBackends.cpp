#include "Platform/Audio/LinuxAudioBackends.h"

#include "Platform/Audio/CanberraEventSounds.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Platform/Audio/PulseAudioSoundServer.h"

namespace Platform::Linux {

LinuxAudioBackends::LinuxAudioBackends()
    : m_connection(std::make_shared<PulseAudioConnection>())
{
}

LinuxAudioBackends::~LinuxAudioBackends()
{
    // No reply may reach a facility once it has gone.
    m_connection->stop();
}

AudioOutputDevices& LinuxAudioBackends::outputDevices()
{
    return m_outputDevices.get(m_connection);
}

SoundServer& LinuxAudioBackends::soundServer()
{
    return m_soundServer.get(m_connection);
}

EventSounds& LinuxAudioBackends::eventSounds()
{
    return m_eventSounds.get();
}

} // namespace Platform::Linux
