#pragma once

#include "Features/Media/MediaPlayer.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace Features::Media {

// What a player is playing, as its MPRIS properties tell it.
struct NowPlaying {
    MediaPlayer player = MediaPlayer::spotify;
    PlayerState state = PlayerState::stopped;
    std::optional<QString> title = {};
    std::optional<QString> artist = {};
    std::optional<QString> album = {};
    // The player's own name (its Identity); empty for the fixed one.
    QString playerName = {};

    // Each field as shown at most, as a notification's summary is: a web
    // page's own title may arrive here whole.
    static constexpr qsizetype longestField = 1024;

    // None for an unknown status; empty fields are none, several artists
    // are joined, each field capped.
    static std::optional<NowPlaying> fromMpris(MediaPlayer player, const QString& status, const QVariantMap& metadata);
    // "Title by Artist", the title alone, or none without a title.
    std::optional<QString> summary() const;
    QString shownPlayerName() const;

    bool operator==(const NowPlaying&) const = default;
};

} // namespace Features::Media
