#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// One application's playback stream on the sound server.
struct SoundStream {
    quint32 index = 0;
    // The output it plays on: its device id.
    quint32 device = 0;
    // As the client said it; a number out of range is none. For grouping only.
    std::optional<qint32> pid;
    QString applicationId;
    QString applicationName;
    QString binary;
    // The stream's role ("event" for alert sounds), when it gave one.
    QString role;
    // Uncorked: producing sound now.
    bool isPlaying = false;
    QList<quint32> channelVolumes;

    bool operator==(const SoundStream&) const = default;
};

} // namespace Platform
