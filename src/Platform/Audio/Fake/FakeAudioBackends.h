#pragma once

#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"

namespace Platform::Fake {

class FakeAudioBackends : public AudioBackends {
public:
    FakeAudioOutputDevices& outputDevices() override { return m_outputDevices; }

private:
    FakeAudioOutputDevices m_outputDevices;
};

} // namespace Platform::Fake
