#pragma once

#include "Features/Compress/Plan/MediaKind.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Compress {

// One file to compress and how far it got.
struct CompressionJob {
    enum class State { working, done, failed, waiting, keptAsIs };

    QUuid id;
    QString path;
    MediaKind kind = MediaKind::photo;
    std::optional<qint64> originalBytes;
    State state = State::waiting;
    double progress = 0;  // working: 0 to 1
    QString output;       // done: the kept copy
    qint64 bytes = 0;     // done: the copy's size
    QString message;      // failed: one sentence
    std::optional<double> duration; // videos: seconds, positive and finite
    std::optional<QString> note;    // only when a size target already held

    bool isFinished() const { return state == State::done || state == State::failed || state == State::keptAsIs; }
    bool operator==(const CompressionJob&) const = default;
};

} // namespace Features::Compress
