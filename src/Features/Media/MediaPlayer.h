#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Media {

// A player media control drives over MPRIS, in the order ties are broken.
enum class MediaPlayer { spotify };

enum class PlayerState { playing, paused, stopped };

enum class MediaCommand { playPause, next, previous };

// The players' fixed names: shown, stored and on the session bus.
class MediaPlayers {
public:
    static const QList<MediaPlayer>& all();
    static QString name(MediaPlayer player);
    static QString rawValue(MediaPlayer player);
    static std::optional<MediaPlayer> fromRawValue(const QString& raw);
    static QString busName(MediaPlayer player);
    // MPRIS's PlaybackStatus; anything else is none.
    static std::optional<PlayerState> stateFromStatus(const QString& status);
    // The player that should get a command: playing before paused before
    // never read before stopped, earlier players first on ties.
    static std::optional<MediaPlayer> target(const QList<MediaPlayer>& running,
                                             const QHash<MediaPlayer, PlayerState>& states);
};

} // namespace Features::Media
