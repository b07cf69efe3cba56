#pragma once

#include "Platform/Audio/SoundServer.h"

#include <QStringList>

#include <mutex>

namespace Platform::Fake {

// A sound server a test sets up: what reads return, and every write kept in
// order ("default output Speakers", "mute Mic on", ...) and applied to the
// snapshot. Any thread.
class FakeSoundServer : public SoundServer {
    Q_OBJECT
public:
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

    // Replaces the snapshot and tells the watchers, as the server would.
    void change(const SoundSnapshot& snapshot);
    SoundSnapshot snapshot() const;
    QStringList writes() const;
    int reads() const;

    // Nothing: no server answers.
    std::optional<SoundSnapshot> state;
    bool refusesWatching = false;
    bool refusesWrites = false;
    std::optional<QString> alertDevice;
    bool keepsAlertDevice = true;

private:
    bool record(const QString& write);

    mutable std::mutex m_mutex;
    QStringList m_writes;
    int m_reads = 0;
};

} // namespace Platform::Fake
