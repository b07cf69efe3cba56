#include "Features/Media/MediaService.h"

#include "Base/Log/Log.h"
#include "Features/Media/MediaPaletteRows.h"
#include "Platform/Desktop/MprisPlayers.h"
#include "Platform/Input/HotKeys/MediaKeyGrabs.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Tap/SystemInputEvent.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QPointer>

#include <memory>

namespace Features::Media {

namespace {

QString mprisMethod(MediaCommand command)
{
    switch (command) {
    case MediaCommand::playPause: return QStringLiteral("PlayPause");
    case MediaCommand::next: return QStringLiteral("Next");
    case MediaCommand::previous: return QStringLiteral("Previous");
    }
    return {};
}

// The auxiliary key each command stands for: play, fast forward, rewind.
int64_t auxiliaryKey(MediaCommand command)
{
    switch (command) {
    case MediaCommand::playPause: return 16;
    case MediaCommand::next: return 19;
    case MediaCommand::previous: return 20;
    }
    return 0;
}

} // namespace

MediaService::MediaService(Platform::MprisPlayers& players, Platform::InputTapMaking& input,
                           Platform::PermissionProbe& probe, Platform::MediaKeyGrabs& keyGrabs,
                           DefaultAudioEntry defaultAudioEntry, QObject* parent)
    : QObject(parent)
    , m_players(players)
    , m_input(input)
    , m_probe(probe)
    , m_keyGrabs(keyGrabs)
    , m_defaultAudioEntry(std::move(defaultAudioEntry))
{
    m_players.follow({MediaPlayers::spotifyBusName()});
    // Starts following every player, so the first palette opening finds them.
    (void)m_players.players();
}

std::optional<Platform::MprisPlayers::Player> MediaService::onBus(MediaPlayer player) const
{
    const QList<Platform::MprisPlayers::Player> listed = m_players.players();
    if (player == MediaPlayer::spotify) {
        for (const Platform::MprisPlayers::Player& p : listed) {
            if (p.busName == MediaPlayers::spotifyBusName())
                return p;
        }
        if (m_players.isRunning(MediaPlayers::spotifyBusName()))
            return Platform::MprisPlayers::Player{MediaPlayers::spotifyBusName()};
        return std::nullopt;
    }
    if (listed.size() > 1 && !m_defaultAudio)
        m_defaultAudio = m_defaultAudioEntry ? m_defaultAudioEntry() : QString();
    return MediaPlayers::musicPlayer(listed, m_defaultAudio.value_or(QString()));
}

QString MediaService::busName(MediaPlayer player) const
{
    const auto found = onBus(player);
    return found ? found->busName : QString();
}

QList<MediaPlayer> MediaService::running() const
{
    QList<MediaPlayer> players;
    for (MediaPlayer player : MediaPlayers::all()) {
        if (onBus(player))
            players.append(player);
    }
    return players;
}

QString MediaService::name(MediaPlayer player) const
{
    const auto found = onBus(player);
    return found && !found->identity.isEmpty() ? found->identity : MediaPlayers::name(player);
}

QString MediaService::commandName(MediaCommand command)
{
    switch (command) {
    case MediaCommand::playPause: return QStringLiteral("playPause");
    case MediaCommand::next: return QStringLiteral("next");
    case MediaCommand::previous: return QStringLiteral("previous");
    }
    return {};
}

QList<Platform::SystemInputEvent> MediaService::keyEvents(MediaCommand command)
{
    QList<Platform::SystemInputEvent> events;
    for (const uint64_t phase : {uint64_t(0xA00), uint64_t(0xB00)}) {
        Platform::SystemInputEvent event;
        event.type = Platform::SystemEventType::systemDefined;
        event.flags = phase;
        event.keyCode = auxiliaryKey(command);
        events.append(event);
    }
    return events;
}

void MediaService::postMediaKey(MediaCommand command)
{
    for (const Platform::SystemInputEvent& event : keyEvents(command))
        m_input.post(event);
    Base::Log::media().notice("Sent {} as a media key", Base::pub(commandName(command)));
}

MediaKeyReach MediaService::keyReach(MediaCommand command) const
{
    if (!m_probe.isAccessibilityTrusted())
        return MediaKeyReach::cannotBePosted;
    return m_keyGrabs.isHeld(auxiliaryKey(command)).value_or(true) ? MediaKeyReach::somewhere
                                                                     : MediaKeyReach::nothingTakesIt;
}

void MediaService::send(MediaCommand command, Failed failed)
{
    const std::optional<MediaPlayer> target = MediaPlayers::target(running(), m_lastStates);
    if (!target) {
        const MediaKeyReach reach = keyReach(command);
        if (reach == MediaKeyReach::somewhere)
            postMediaKey(command);
        else
            failed(MediaPaletteRows::nothingToControl(reach));
        return;
    }
    const MediaPlayer player = *target;
    m_players.call(busName(player), mprisMethod(command),
                   [player, shown = name(player), failed = std::move(failed)](Platform::MprisPlayers::Reply reply) {
                       using Outcome = Platform::MprisPlayers::Reply::Outcome;
                       logSilenceOrRefusal(shown, reply.outcome);
                       if (reply.outcome == Outcome::refused)
                           failed(MediaError{MediaError::Kind::refused, player, shown}.sentence());
                       else if (reply.outcome == Outcome::silent)
                           failed(MediaPlayers::atStart(shown) + QStringLiteral(" did not answer"));
                   });
}

void MediaService::readNowPlaying(MediaPlayer player, Read completion)
{
    QPointer<MediaService> alive(this);
    const QString shown = name(player);
    const QString bus = busName(player);
    if (bus.isEmpty()) {
        completion(MediaError{MediaError::Kind::noAnswer, player, shown});
        return;
    }
    m_players.read(bus, [this, alive, player, shown, completion = std::move(completion)](
                            Platform::MprisPlayers::Reply reply) {
        using Outcome = Platform::MprisPlayers::Reply::Outcome;
        logSilenceOrRefusal(shown, reply.outcome);
        if (reply.outcome == Outcome::refused) {
            completion(MediaError{MediaError::Kind::refused, player, shown});
            return;
        }
        std::optional<NowPlaying> playing = reply.outcome == Outcome::answered
                                                ? NowPlaying::fromMpris(player, reply.status, reply.metadata)
                                                : std::nullopt;
        if (!playing) {
            completion(MediaError{MediaError::Kind::noAnswer, player, shown});
            return;
        }
        playing->playerName = shown == MediaPlayers::name(player) ? QString() : shown;
        if (alive)
            m_lastStates.insert(player, playing->state);
        completion(*playing);
    });
}

void MediaService::readRunning(std::function<void(QList<NowPlaying>)> completion)
{
    const QList<MediaPlayer> asked = running();
    if (asked.isEmpty()) {
        completion({});
        return;
    }
    struct Gathering {
        QList<NowPlaying> found;
        qsizetype waiting = 0;
        std::function<void(QList<NowPlaying>)> completion;
    };
    auto gathering = std::make_shared<Gathering>(Gathering{{}, asked.size(), std::move(completion)});
    for (MediaPlayer player : asked) {
        readNowPlaying(player, [gathering](std::variant<NowPlaying, MediaError> answer) {
            if (const NowPlaying* playing = std::get_if<NowPlaying>(&answer))
                gathering->found.append(*playing);
            if (--gathering->waiting == 0)
                gathering->completion(gathering->found);
        });
    }
}

void MediaService::logSilenceOrRefusal(const QString& shown, Platform::MprisPlayers::Reply::Outcome outcome)
{
    using Outcome = Platform::MprisPlayers::Reply::Outcome;
    if (outcome == Outcome::silent)
        Base::Log::media().error("{} did not answer over MPRIS", Base::pub(shown));
    else if (outcome == Outcome::refused)
        Base::Log::media().notice("{} refused control", Base::pub(shown));
}

} // namespace Features::Media
