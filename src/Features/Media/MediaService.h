#pragma once

#include "Features/Media/MediaError.h"
#include "Features/Media/MediaPlayer.h"
#include "Features/Media/NowPlaying.h"
#include "Platform/Desktop/MprisPlayers.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>
#include <variant>

namespace Platform {
class InputTapMaking;
class MediaKeyGrabs;
class PermissionProbe;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Media {

// Plays, pauses and skips in the players on the session bus, and reads what
// they play: Spotify, and as the music player whichever other MPRIS player
// plays, played last, or is the desktop's default audio handler. The bus
// asks no consent, so a command goes over MPRIS to the player that plays;
// only with no player on the bus is it a media key, where one can be posted
// and some program takes it. GUI thread; every answer comes back on it.
class MediaService : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const QString& sentence)>;
    using Read = std::function<void(std::variant<NowPlaying, MediaError>)>;

    // The desktop id of the default audio application, asked once and only
    // when several players could be the music player.
    using DefaultAudioEntry = std::function<QString()>;

    MediaService(Platform::MprisPlayers& players, Platform::InputTapMaking& input, Platform::PermissionProbe& probe,
                 Platform::MediaKeyGrabs& keyGrabs, DefaultAudioEntry defaultAudioEntry = {},
                 QObject* parent = nullptr);

    // The players that run now, in their order.
    QList<MediaPlayer> running() const;
    // A running player's own name (its Identity), else its fixed one.
    QString name(MediaPlayer player) const;
    const QHash<MediaPlayer, PlayerState>& lastStates() const { return m_lastStates; }
    // Where the command's media key would go; a program that may hold it
    // counts as one that does.
    MediaKeyReach keyReach(MediaCommand command) const;

    void send(MediaCommand command, Failed failed);
    void readNowPlaying(MediaPlayer player, Read completion);
    // What the running players are playing; the ones that fail are left
    // out. At once with none running.
    void readRunning(std::function<void(QList<NowPlaying>)> completion);

    // The press and release that stand for a command's media key.
    static QList<Platform::SystemInputEvent> keyEvents(MediaCommand command);
    static QString commandName(MediaCommand command);

private:
    void postMediaKey(MediaCommand command);
    std::optional<Platform::MprisPlayers::Player> onBus(MediaPlayer player) const;
    QString busName(MediaPlayer player) const;
    static void logSilenceOrRefusal(const QString& shown, Platform::MprisPlayers::Reply::Outcome outcome);

    Platform::MprisPlayers& m_players;
    Platform::InputTapMaking& m_input;
    Platform::PermissionProbe& m_probe;
    Platform::MediaKeyGrabs& m_keyGrabs;
    DefaultAudioEntry m_defaultAudioEntry;
    mutable std::optional<QString> m_defaultAudio;
    QHash<MediaPlayer, PlayerState> m_lastStates;
};

} // namespace Features::Media
