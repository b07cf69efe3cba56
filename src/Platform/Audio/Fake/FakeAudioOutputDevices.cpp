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

std::optional<bool> FakeAudioOutputDevices::isMuted(quint32 device)
{
    if (!muted.contains(device))
        return std::nullopt;
    return muted.value(device);
}

bool FakeAudioOutputDevices::setMuted(quint32 device, bool value)
{
    if (!muted.contains(device))
        return false;
    muted.insert(device, value);
    return true;
}

bool FakeAudioOutputDevices::setInputMuted(const QString& uid, bool value)
{
    if (!input || input->uid != uid || !input->isMuted)
        return false;
    input->isMuted = value;
    return true;
}

} // namespace Platform::Fake
