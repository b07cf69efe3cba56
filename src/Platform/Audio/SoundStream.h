#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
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
    // The icon-theme name the client gave its stream, when it gave one.
    QString iconName;
    // The stream's role ("event" for alert sounds), when it gave one.
    QString role;
    // Uncorked: producing sound now.
    bool isPlaying = false;
    // Per channel, in the server's units (0x10000 is its 100 %).
    QList<quint32> channelVolumes;

    // The loudest channel on the server's own scale, 1 its 100 %, as the
    // desktop's mixers show it; nothing without volumes.
    std::optional<float> level() const
    {
        if (channelVolumes.isEmpty())
            return std::nullopt;
        return float(*std::max_element(channelVolumes.cbegin(), channelVolumes.cend())) / float(0x10000);
    }

    bool operator==(const SoundStream&) const = default;
};

} // namespace Platform
