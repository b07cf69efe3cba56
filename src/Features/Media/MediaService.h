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
#include <variant>

namespace Platform {
class InputTapMaking;
class PermissionProbe;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Media {

// Plays, pauses and skips in the players on the session bus, and reads what
// they play. A command goes to the player that plays, over MPRIS when that
// player answered before, else as a media key. GUI thread; every answer
// comes back on it.
class MediaService : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const QString& sentence)>;
    using Read = std::function<void(std::variant<NowPlaying, MediaError>)>;

    MediaService(Platform::MprisPlayers& players, Platform::InputTapMaking& input, Platform::PermissionProbe& probe,
                 Core::Defaults& defaults, QObject* parent = nullptr);

    // The players that run now, in their order.
    QList<MediaPlayer> running() const;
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
    // A player that answered is remembered, one that refused forgotten.
    void remember(MediaPlayer player, Platform::MprisPlayers::Reply::Outcome outcome);

    Platform::MprisPlayers& m_players;
    Platform::InputTapMaking& m_input;
    Platform::PermissionProbe& m_probe;
    MediaSettings m_settings;
    QHash<MediaPlayer, PlayerState> m_lastStates;
};

} // namespace Features::Media
