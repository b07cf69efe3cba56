#pragma once

#include "Platform/Audio/SoundSnapshot.h"

#include <QObject>

#include <optional>

namespace Platform {

enum class SoundDeviceKind { output, input };

// The sound server as the sound features use it: one read of everything,
// and writes that name devices by uid. Every call is a round trip to the
// server bounded at one second, so it is made off the GUI thread; a server
// that does not answer in time reads as none and writes as failed.
class SoundServer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing when no server answers.
    virtual std::optional<SoundSnapshot> read() = 0;
    // Whether a server is connected, known without a round trip, so on any
    // thread: while none is, a read comes back empty. One that connects
    // later says so to those watching.
    virtual bool isConnected() = 0;

    // Starts following the server's changes: `changed` then comes at most
    // once a frame, however many changes arrive. False when it cannot follow
    // (no sound library, no server).
    virtual bool watch() = 0;

    virtual bool setDefaultDevice(SoundDeviceKind kind, const QString& uid) = 0;
    // Keeps the balance between the device's channels.
    virtual bool setDeviceLevel(SoundDeviceKind kind, const SoundDevice& device, float level) = 0;
    virtual bool setDeviceMuted(SoundDeviceKind kind, const QString& uid, bool muted) = 0;
    // Sets the stream's volume on the server's own scale (1 is its 100 %,
    // above it a boost), keeping the balance between its channels; what was
    // written, per channel.
    virtual std::optional<QList<quint32>> setStreamLevel(const SoundStream& stream, float level) = 0;
    virtual bool moveStream(quint32 stream, const QString& outputUid) = 0;

    // The output alert sounds play on, as the server keeps it for them;
    // nothing when it keeps none.
    virtual std::optional<QString> alertSoundDevice() = 0;
    // True only once the server keeps the new choice.
    virtual bool setAlertSoundDevice(const QString& outputUid) = 0;

signals:
    void changed();
};

} // namespace Platform
