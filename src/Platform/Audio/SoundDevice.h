#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// One output or input of the sound server as last read. Its id (the
// server's index plus one; 0 is no device) lasts while it is connected; its
// uid (the server's name for it) lasts across reconnections and restarts.
struct SoundDevice {
    quint32 id = 0;
    QString uid;
    QString name;
    // Per channel, in the server's units (0x10000 is unchanged).
    QList<quint32> channelVolumes;
    // The loudest channel, 0...1; nothing when unreadable.
    std::optional<float> level;
    std::optional<bool> isMuted;
    std::optional<double> sampleRate;
    int channelCount = 0;
    // How it is attached ("pci", "usb", "bluetooth") and what drives it.
    QString bus;
    QString api;
    // The active port's name and kind ("headphones", "speaker", "hdmi", ...);
    // empty when the device has none.
    QString activePortName;
    QString activePortKind;
    // An input some program records from now; none for outputs or when
    // unreadable.
    std::optional<bool> isRunning;

    bool operator==(const SoundDevice&) const = default;
};

} // namespace Platform
