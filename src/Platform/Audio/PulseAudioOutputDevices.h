#pragma once

#include "Platform/Audio/AudioOutputDevices.h"

#include <memory>
#include <mutex>

namespace Platform::Linux {

class PulseAudioConnection;

// The sound server's sinks over libpulse, served by PulseAudio or by
// PipeWire's pulse server, connected when first asked. libpulse's own thread keeps a copy of the default
// sink and every sink's volume, told of each change by the server; the calls
// answer from that copy and a volume change is sent without waiting, so the
// GUI thread never waits on the server. Device ids are sink indexes plus one,
// since 0 stands for no device and the server numbers its first sink 0.
class PulseAudioOutputDevices : public AudioOutputDevices {
public:
    // A connection of its own.
    PulseAudioOutputDevices();
    // The app's one connection, shared with the other sound facilities.
    explicit PulseAudioOutputDevices(std::shared_ptr<PulseAudioConnection> connection);
    ~PulseAudioOutputDevices() override;

    // Loads libpulse and connects, once; every query does so first.
    void prepare() override;
    std::optional<quint32> defaultOutputDevice() override;
    QList<AudioOutputDevice> current() override;
    bool isVolumeSettable(quint32 device) override;
    std::optional<float> volume(quint32 device) override;
    bool setVolume(float level, quint32 device) override;
    bool setDefaultOutputDevice(quint32 device) override;
    std::optional<bool> isMuted(quint32 device) override;
    bool setMuted(quint32 device, bool muted) override;
    std::optional<Input> defaultInput() override;
    bool setInputMuted(const QString& uid, bool muted) override;
    std::unique_ptr<AudioOutputWatch> watch(std::function<void()> changed) override;

    struct Cache;

private:
    void start();

    std::shared_ptr<PulseAudioConnection> m_connection;
    std::unique_ptr<Cache> m_cache;
    std::once_flag m_started;
};

} // namespace Platform::Linux
