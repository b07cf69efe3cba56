#pragma once

#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Audio/Fake/FakeEventSounds.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"

namespace Platform::Fake {

class FakeAudioBackends : public AudioBackends {
public:
    FakeAudioOutputDevices& outputDevices() override { return m_outputDevices; }
    FakeSoundServer& soundServer() override { return m_soundServer; }
    FakeEventSounds& eventSounds() override { return m_eventSounds; }

private:
    FakeAudioOutputDevices m_outputDevices;
    FakeSoundServer m_soundServer;
    FakeEventSounds m_eventSounds;
};

} // namespace Platform::Fake
