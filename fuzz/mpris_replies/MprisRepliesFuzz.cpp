#include "BusValues.h"
#include "FuzzTarget.h"

#include "Features/Media/NowPlaying.h"
#include "Platform/Desktop/SessionMprisPlayers.h"

// A player's GetAll answer ([player]) with its Metadata map ([metadata]),
// read as the media rows read it, and its own interface's answer ([root]).
TESSARY_FUZZ_TARGET(MprisReplies)
{
    const QMap<QString, QVariantMap> groups = busGroups(fuzzBytes(data, size));
    QVariantMap properties = groups.value(QStringLiteral("player"));
    if (groups.contains(QStringLiteral("metadata")))
        properties.insert(QStringLiteral("Metadata"), groups.value(QStringLiteral("metadata")));
    const auto reply = Platform::Linux::SessionMprisPlayers::replyOf(properties);
    const auto playing = Features::Media::NowPlaying::fromMpris(Features::Media::MediaPlayer::spotify, reply.status,
                                                                reply.metadata);
    if (playing) {
        // Every shown field is present only with text, and within its cap.
        for (const std::optional<QString>* field : {&playing->title, &playing->artist, &playing->album}) {
            if (*field && ((*field)->isEmpty() || (*field)->size() > Features::Media::NowPlaying::longestField))
                __builtin_trap();
        }
    }
    if (playing)
        (void)playing->summary();
    Platform::MprisPlayers::Player player{QStringLiteral("org.mpris.MediaPlayer2.fuzz")};
    Platform::Linux::SessionMprisPlayers::identify(player, groups.value(QStringLiteral("root")));
    if (player.identity != player.identity.trimmed()
        || player.identity.size() > Platform::MprisPlayers::Player::longestIdentity)
        __builtin_trap();
    return 0;
}
