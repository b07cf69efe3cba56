#pragma once

#include "Features/Media/MediaPlayer.h"

#include <QString>

namespace Features::Media {

// Why a player's reading came to nothing.
struct MediaError {
    enum class Kind { refused, noAnswer };
    Kind kind = Kind::noAnswer;
    MediaPlayer player = MediaPlayer::spotify;
    // The player's own name (its Identity); empty for the fixed one.
    QString playerName = {};

    QString sentence() const;

    bool operator==(const MediaError&) const = default;
};

} // namespace Features::Media
