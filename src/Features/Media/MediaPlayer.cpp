#include "Features/Media/MediaPlayer.h"

#include <algorithm>

namespace Features::Media {

namespace {

int targetRank(MediaPlayer player, const QHash<MediaPlayer, PlayerState>& states)
{
    const auto known = states.constFind(player);
    if (known == states.constEnd())
        return 2;
    switch (*known) {
    case PlayerState::playing: return 0;
    case PlayerState::paused: return 1;
    case PlayerState::stopped: return 3;
    }
    return 2;
}

} // namespace

const QList<MediaPlayer>& MediaPlayers::all()
{
    static const QList<MediaPlayer> players{MediaPlayer::spotify};
    return players;
}

QString MediaPlayers::name(MediaPlayer)
{
    return QStringLiteral("Spotify");
}

QString MediaPlayers::rawValue(MediaPlayer)
{
    return QStringLiteral("spotify");
}

std::optional<MediaPlayer> MediaPlayers::fromRawValue(const QString& raw)
{
    for (MediaPlayer player : all()) {
        if (rawValue(player) == raw)
            return player;
    }
    return std::nullopt;
}

QString MediaPlayers::busName(MediaPlayer)
{
    return QStringLiteral("org.mpris.MediaPlayer2.spotify");
}

std::optional<PlayerState> MediaPlayers::stateFromStatus(const QString& status)
{
    if (status == QStringLiteral("Playing"))
        return PlayerState::playing;
    if (status == QStringLiteral("Paused"))
        return PlayerState::paused;
    if (status == QStringLiteral("Stopped"))
        return PlayerState::stopped;
    return std::nullopt;
}

std::optional<MediaPlayer> MediaPlayers::target(const QList<MediaPlayer>& running,
                                                const QHash<MediaPlayer, PlayerState>& states)
{
    std::optional<MediaPlayer> best;
    for (MediaPlayer player : all()) {
        if (!running.contains(player))
            continue;
        if (!best || targetRank(player, states) < targetRank(*best, states))
            best = player;
    }
    return best;
}

} // namespace Features::Media
