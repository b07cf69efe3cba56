#pragma once

#include <QString>
#include <QtGlobal>

namespace Platform {

// A device the system can play sound through.
struct AudioOutputDevice {
    // Never 0: 0 stands for no device.
    quint32 id = 0;
    // The name a person knows it by.
    QString name;
    // Stable across sessions.
    QString uid;

    bool operator==(const AudioOutputDevice&) const = default;
};

} // namespace Platform
