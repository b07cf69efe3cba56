#include "Features/Media/MediaService.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/MprisPlayers.h"
#include "Platform/Input/InputTapMaking.h"
#include "Platform/Input/SystemInputEvent.h"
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
                           Platform::PermissionProbe& probe, Core::Defaults& defaults, QObject* parent)
    : QObject(parent), m_players(players), m_input(input), m_probe(probe), m_settings(defaults)
{
    QStringList names;
    for (MediaPlayer player : MediaPlayers::all())
        names.append(MediaPlayers::busName(player));
    m_players.follow(names);
}

QList<MediaPlayer> MediaService::running() const
{
    QList<MediaPlayer> players;
    for (MediaPlayer player : MediaPlayers::all()) {
        if (m_players.isRunning(MediaPlayers::busName(player)))
            players.append(player);
    }
    return players;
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

void MediaService::send(MediaCommand command, Failed failed)
{
    const std::optional<MediaPlayer> target = MediaPlayers::target(running(), m_lastStates);
    const bool canPostKeys = m_probe.isAccessibilityTrusted();
    if (!target) {
        if (canPostKeys)
            postMediaKey(command);
        else
            failed(QStringLiteral("Spotify is not open, and media keys need an X11 session"));
        return;
    }
    if (canPostKeys && !m_settings.granted().contains(*target)) {
        postMediaKey(command);
        return;
    }
    const MediaPlayer player = *target;
    QPointer<MediaService> alive(this);
    m_players.call(MediaPlayers::busName(player), mprisMethod(command),
                   [this, alive, player, failed = std::move(failed)](Platform::MprisPlayers::Reply reply) {
                       using Outcome = Platform::MprisPlayers::Reply::Outcome;
                       if (alive)
                           remember(player, reply.outcome);
                       if (reply.outcome == Outcome::refused)
                           failed(MediaError{MediaError::Kind::refused, player}.sentence());
                       else if (reply.outcome == Outcome::silent)
                           failed(MediaPlayers::name(player) + QStringLiteral(" did not answer"));
                   });
}

void MediaService::readNowPlaying(MediaPlayer player, Read completion)
{
    QPointer<MediaService> alive(this);
    m_players.read(MediaPlayers::busName(player), [this, alive, player, completion = std::move(completion)](
                                                      Platform::MprisPlayers::Reply reply) {
        using Outcome = Platform::MprisPlayers::Reply::Outcome;
        if (alive)
            remember(player, reply.outcome);
        if (reply.outcome == Outcome::refused) {
            completion(MediaError{MediaError::Kind::refused, player});
            return;
        }
        const std::optional<NowPlaying> playing = reply.outcome == Outcome::answered
                                                      ? NowPlaying::fromMpris(player, reply.status, reply.metadata)
                                                      : std::nullopt;
        if (!playing) {
            completion(MediaError{MediaError::Kind::noAnswer, player});
            return;
        }
        if (alive)
            m_lastStates.insert(player, playing->state);
        completion(*playing);
    });
}

void MediaService::readGranted(std::function<void(QList<NowPlaying>)> completion)
{
    const QSet<MediaPlayer> granted = m_settings.granted();
    QList<MediaPlayer> asked;
    for (MediaPlayer player : running()) {
        if (granted.contains(player))
            asked.append(player);
    }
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

void MediaService::remember(MediaPlayer player, Platform::MprisPlayers::Reply::Outcome outcome)
{
    using Outcome = Platform::MprisPlayers::Reply::Outcome;
    if (outcome == Outcome::silent) {
        Base::Log::media().error("{} did not answer over MPRIS", Base::pub(MediaPlayers::name(player)));
        return;
    }
    if (outcome == Outcome::refused)
        Base::Log::media().notice("{} refused control", Base::pub(MediaPlayers::name(player)));
    m_settings.remember(player, outcome == Outcome::answered);
}

} // namespace Features::Media
