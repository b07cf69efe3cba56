#pragma once

#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Audio/AudioOutputWatchers.h"

#include <QHash>

namespace Platform::Fake {

// Sound outputs a test sets up: the default device, the listed devices, and
// per device whether its volume can be set and what it reads.
class FakeAudioOutputDevices : public AudioOutputDevices {
public:
    void prepare() override { prepared = true; }
    std::optional<quint32> defaultOutputDevice() override { return defaultDevice; }
    QList<AudioOutputDevice> current() override { return devices; }
    bool isVolumeSettable(quint32 device) override { return settable.contains(device); }
    std::optional<float> volume(quint32 device) override;
    bool setVolume(float level, quint32 device) override;
    // A listed device becomes the default.
    bool setDefaultOutputDevice(quint32 device) override;
    // A device missing from `muted` has no mute control.
    std::optional<bool> isMuted(quint32 device) override;
    bool setMuted(quint32 device, bool value) override;
    std::optional<Input> defaultInput() override { return input; }
    bool setInputMuted(const QString& uid, bool value) override;
    std::unique_ptr<AudioOutputWatch> watch(std::function<void()> changed) override
    {
        return m_watchers.add(std::move(changed));
    }

    // As the sound system's word would: tells every watch, now.
    void announceChange() { m_watchers.tell(); }
    bool isWatched() const { return m_watchers.isWatched(); }

    // Nothing: the default-device query fails.
    std::optional<quint32> defaultDevice;
    QList<AudioOutputDevice> devices;
    QList<quint32> settable;
    // A device missing here has a volume that cannot be read.
    QHash<quint32, float> volumes;
    int volumeReads = 0;
    QHash<quint32, bool> muted;
    std::optional<Input> input;
    // Whether the sound system was asked ahead of any query.
    bool prepared = false;

private:
    AudioOutputWatchers m_watchers;
};

} // namespace Platform::Fake
