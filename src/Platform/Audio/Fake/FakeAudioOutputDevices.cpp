#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"

#include <algorithm>

namespace Platform::Fake {

std::optional<float> FakeAudioOutputDevices::volume(quint32 device)
{
    ++volumeReads;
    if (!volumes.contains(device))
        return std::nullopt;
    return volumes.value(device);
}

bool FakeAudioOutputDevices::setVolume(float level, quint32 device)
{
    if (!settable.contains(device))
        return false;
    volumes.insert(device, std::clamp(level, 0.0f, 1.0f));
    return true;
}

bool FakeAudioOutputDevices::setDefaultOutputDevice(quint32 device)
{
    for (const AudioOutputDevice& listed : devices) {
        if (listed.id == device) {
            defaultDevice = device;
            return true;
        }
    }
    return false;
}

} // namespace Platform::Fake
