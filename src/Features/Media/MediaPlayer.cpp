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
    static const QList<MediaPlayer> players{MediaPlayer::music, MediaPlayer::spotify};
    return players;
}

QString MediaPlayers::name(MediaPlayer player)
{
    return player == MediaPlayer::spotify ? QStringLiteral("Spotify") : QStringLiteral("your music player");
}

QString MediaPlayers::rawValue(MediaPlayer player)
{
    return player == MediaPlayer::spotify ? QStringLiteral("spotify") : QStringLiteral("music");
}

std::optional<MediaPlayer> MediaPlayers::fromRawValue(const QString& raw)
{
    for (MediaPlayer player : all()) {
        if (rawValue(player) == raw)
            return player;
    }
    return std::nullopt;
}

const QString& MediaPlayers::spotifyBusName()
{
    static const QString name = Platform::MprisPlayers::busNamePrefix + QStringLiteral("spotify");
    return name;
}

std::optional<Platform::MprisPlayers::Player> MediaPlayers::musicPlayer(
    const QList<Platform::MprisPlayers::Player>& onBus, const QString& defaultAudioEntry)
{
    using Player = Platform::MprisPlayers::Player;
    // Spotify's instances carry a suffix of their own.
    const auto isSpotify = [](const Player& p) {
        return p.busName == spotifyBusName() || p.busName.startsWith(spotifyBusName() + u'.');
    };
    const auto rank = [&](const Player& p) {
        if (p.status == QLatin1String("Playing"))
            return 0;
        if (p.lastPlayed > 0)
            return 1;
        return !defaultAudioEntry.isEmpty() && p.desktopEntry == defaultAudioEntry ? 2 : 3;
    };
    std::optional<Player> best;
    for (const Player& p : onBus) {
        if (isSpotify(p))
            continue;
        if (!best || rank(p) < rank(*best) || (rank(p) == rank(*best) && p.lastPlayed > best->lastPlayed)
            || (rank(p) == rank(*best) && p.lastPlayed == best->lastPlayed && p.busName < best->busName))
            best = p;
    }
    return best;
}

QString MediaPlayers::atStart(const QString& name)
{
    return name.isEmpty() ? name : name.front().toUpper() + name.mid(1);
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
