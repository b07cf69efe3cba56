#pragma once

#include "Features/Media/MediaError.h"
#include "Features/Media/MediaPlayer.h"
#include "Features/Media/MediaSettings.h"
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
class PermissionProbe;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Media {

// Plays, pauses and skips in the players on the session bus, and reads what
// they play: Spotify, and as the music player whichever other MPRIS player
// plays, played last, or is the desktop's default audio handler. A command
// goes to the player that plays, over MPRIS when that player answered
// before, else as a media key. GUI thread; every answer comes back on it.
class MediaService : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const QString& sentence)>;
    using Read = std::function<void(std::variant<NowPlaying, MediaError>)>;

    // The desktop id of the default audio application, asked once and only
    // when several players could be the music player.
    using DefaultAudioEntry = std::function<QString()>;

    MediaService(Platform::MprisPlayers& players, Platform::InputTapMaking& input, Platform::PermissionProbe& probe,
                 Core::Defaults& defaults, DefaultAudioEntry defaultAudioEntry = {}, QObject* parent = nullptr);

    // The players that run now, in their order.
    QList<MediaPlayer> running() const;
    // A running player's own name (its Identity), else its fixed one.
    QString name(MediaPlayer player) const;
    const QHash<MediaPlayer, PlayerState>& lastStates() const { return m_lastStates; }

    void send(MediaCommand command, Failed failed);
    void readNowPlaying(MediaPlayer player, Read completion);
    // What the running players that answered before are playing; the ones
    // that fail are left out. At once with none to ask.
    void readGranted(std::function<void(QList<NowPlaying>)> completion);

    // The press and release that stand for a command's media key.
    static QList<Platform::SystemInputEvent> keyEvents(MediaCommand command);
    static QString commandName(MediaCommand command);

private:
    void postMediaKey(MediaCommand command);
    std::optional<Platform::MprisPlayers::Player> onBus(MediaPlayer player) const;
    QString busName(MediaPlayer player) const;
    // A player that answered is remembered, one that refused forgotten.
    void remember(MediaPlayer player, const QString& shown, Platform::MprisPlayers::Reply::Outcome outcome);

    Platform::MprisPlayers& m_players;
    Platform::InputTapMaking& m_input;
    Platform::PermissionProbe& m_probe;
    MediaSettings m_settings;
    DefaultAudioEntry m_defaultAudioEntry;
    mutable std::optional<QString> m_defaultAudio;
    QHash<MediaPlayer, PlayerState> m_lastStates;
};

} // namespace Features::Media
