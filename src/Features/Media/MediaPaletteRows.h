#pragma once

#include "Features/Media/MediaPlayer.h"
#include "Features/Media/NowPlaying.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Media {

// The media rows of the palette: play or pause, next and previous, and what
// each running player is playing. MPRIS asks no consent, so no row asks for
// one.
class MediaPaletteRows {
public:
    struct Controls {
        QList<MediaPlayer> running = {};
        // The player a command goes to; nothing when none runs.
        std::optional<MediaPlayer> target = {};
        // Its own name, where it gives one.
        QString targetName = {};
        // Where a media key goes, asked only with no player to call.
        MediaKeyReach keys = MediaKeyReach::cannotBePosted;
    };

    // With no player to control, and a media key that reaches nothing.
    static QString nothingToControl(MediaKeyReach keys);

    static QList<Shell::Action> controls(const Controls& state, const std::function<void(MediaCommand)>& send);

    struct NowPlayingRuns {
        std::function<void(const QString&)> copy = {};
        std::function<void(const QString&)> showLarge = {};
    };
    // Playing first, then paused, then stopped, in delivered order within each.
    static QList<Shell::Action> nowPlaying(QList<NowPlaying> items, const NowPlayingRuns& runs);
};

} // namespace Features::Media
