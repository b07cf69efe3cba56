#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Media {

// A player media control drives over MPRIS, in the order ties are broken:
// the desktop's own music player (whichever other MPRIS player is on the
// bus) and Spotify.
enum class MediaPlayer { music, spotify };

enum class PlayerState { playing, paused, stopped };

enum class MediaCommand { playPause, next, previous };

// Where a media key posted with no player to call would go.
enum class MediaKeyReach { somewhere, cannotBePosted, nothingTakesIt };

// The players' names: shown when none runs, stored, and on the bus.
class MediaPlayers {
public:
    static const QList<MediaPlayer>& all();
    // "your music player" and "Spotify": the names until a running player
    // gives its own.
    static QString name(MediaPlayer player);
    static QString rawValue(MediaPlayer player);
    static std::optional<MediaPlayer> fromRawValue(const QString& raw);
    static const QString& spotifyBusName();
    // MPRIS's PlaybackStatus; anything else is none.
    static std::optional<PlayerState> stateFromStatus(const QString& status);
    // The player that should get a command: playing before paused before
    // never read before stopped, earlier players first on ties.
    static std::optional<MediaPlayer> target(const QList<MediaPlayer>& running,
                                             const QHash<MediaPlayer, PlayerState>& states);
    // The one of the bus's players that stands for the music player, Spotify
    // left out: the one playing (the latest to start, where several do),
    // else the last that played, else the desktop's default audio handler
    // (its desktop id, without ".desktop"), else the first by bus name.
    static std::optional<Platform::MprisPlayers::Player> musicPlayer(const QList<Platform::MprisPlayers::Player>& onBus,
                                                                     const QString& defaultAudioEntry);
    // A sentence may start with a player's name: its first letter upper-case.
    static QString atStart(const QString& name);
};

} // namespace Features::Media
