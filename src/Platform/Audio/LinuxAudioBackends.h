#pragma once

#include "Platform/Audio/AudioBackends.h"
#include "Platform/LazyBackend.h"

#include <memory>

namespace Platform::Linux {

class CanberraEventSounds;
class PulseAudioConnection;
class PulseAudioOutputDevices;
class PulseAudioSoundServer;

// The sound server over libpulse (PulseAudio, or PipeWire's pulse server):
// one connection, made on first use, shared by every facility.
class LinuxAudioBackends : public AudioBackends {
public:
    LinuxAudioBackends();
    ~LinuxAudioBackends() override;

    AudioOutputDevices& outputDevices() override;
    SoundServer& soundServer() override;
    EventSounds& eventSounds() override;

private:
    std::shared_ptr<PulseAudioConnection> m_connection;
    LazyBackend<PulseAudioOutputDevices> m_outputDevices;
    LazyBackend<PulseAudioSoundServer> m_soundServer;
    LazyBackend<CanberraEventSounds> m_eventSounds;
};

} // namespace Platform::Linux
