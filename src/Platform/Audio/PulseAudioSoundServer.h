#pragma once

#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/SoundServer.h"

#include <atomic>
#include <memory>
#include <optional>

namespace Platform::Linux {

// The sound server over the app's one libpulse connection. Reads and writes
// wait for the server's answer on the caller's thread, at most a second;
// the server's events become `changed` on the GUI thread, a frame apart at
// the most.
class PulseAudioSoundServer : public SoundServer {
    Q_OBJECT
public:
    explicit PulseAudioSoundServer(std::shared_ptr<PulseAudioConnection> connection);
    ~PulseAudioSoundServer() override;

    std::optional<SoundSnapshot> read() override;
    bool isConnected() override;
    bool watch() override;
    bool setDefaultDevice(SoundDeviceKind kind, const QString& uid) override;
    bool setDeviceLevel(SoundDeviceKind kind, const SoundDevice& device, float level) override;
    bool setDeviceMuted(SoundDeviceKind kind, const QString& uid, bool muted) override;
    std::optional<QList<quint32>> setStreamLevel(const SoundStream& stream, float level) override;
    bool moveStream(quint32 stream, const QString& outputUid) override;
    std::optional<QString> alertSoundDevice() override;
    bool setAlertSoundDevice(const QString& outputUid) override;

    // The stream-restore entry alert sounds are kept under.
    static constexpr const char* alertSoundEntry = "sink-input-by-media-role:event";

private:
    void heardEvent();

    std::shared_ptr<PulseAudioConnection> m_connection;
    std::optional<PulseAudioConnection::ListenerHandle> m_listener;
    std::atomic<bool> m_watching = false;
    std::atomic<bool> m_signalDue = false;
};

} // namespace Platform::Linux
