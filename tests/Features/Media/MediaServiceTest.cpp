#include "Features/Media/MediaService.h"
#include "Platform/Desktop/Fake/FakeMprisPlayers.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeMediaKeyGrabs.h"
#include "Platform/Input/Tap/SystemInputEvent.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"

#include <gtest/gtest.h>

using namespace Features::Media;
using ReplyOutcome = Platform::MprisPlayers::Reply::Outcome;

namespace {

const QString spotifyBus = QStringLiteral("org.mpris.MediaPlayer2.spotify");

struct MediaRig {
    Platform::Fake::FakeMprisPlayers players;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakePermissionProbe probe;
    Platform::Fake::FakeMediaKeyGrabs keyGrabs;
    QString defaultAudio;
    int defaultAudioAsked = 0;
    MediaService service{players, input, probe, keyGrabs, [this] {
                             ++defaultAudioAsked;
                             return defaultAudio;
                         }};

    QStringList send(MediaCommand command)
    {
        QStringList failures;
        service.send(command, [&](const QString& sentence) { failures.append(sentence); });
        return failures;
    }
};

} // namespace

// The session bus asks no consent: a running player is called over MPRIS
// whether keys can be posted or not; a media key goes out only with no
// player, and only where it can reach something.
TEST(MediaService, ACommandGoesOverMprisToARunningPlayerAndAsAMediaKeyOnlyWithNone)
{
    const QString noTaker = "Your music player is not open, and no program here takes media keys";
    const QString noKeys = "Your music player is not open, and this session cannot send media keys";
    const struct {
        const char* name;
        bool running;
        bool keysAllowed;
        std::optional<bool> keysHeld;
        QStringList calls;
        int keyEvents;
        QStringList failures;
    } cases[] = {
        {"a player, keys allowed", true, true, true, {spotifyBus + " Next"}, 0, {}},
        {"a player, no keys", true, false, std::nullopt, {spotifyBus + " Next"}, 0, {}},
        {"no player, a key some program takes", false, true, true, {}, 2, {}},
        {"no player, a key nobody could be told about", false, true, std::nullopt, {}, 2, {}},
        {"no player, a key nothing takes", false, true, false, {}, 0, {noTaker}},
        {"no player, no keys", false, false, true, {}, 0, {noKeys}},
    };
    for (const auto& c : cases) {
        MediaRig rig;
        if (c.running)
            rig.players.replies.insert(spotifyBus, {ReplyOutcome::answered});
        rig.probe.accessibilityTrusted = c.keysAllowed;
        rig.keyGrabs.held = c.keysHeld;
        EXPECT_EQ(rig.send(MediaCommand::next), c.failures) << c.name;
        EXPECT_EQ(rig.players.calls, c.calls) << c.name;
        EXPECT_EQ(int(rig.input.synthesised().size()), c.keyEvents) << c.name;
    }
}

TEST(MediaService, MediaKeysArePressAndReleaseOfTheCommandsAuxiliaryKey)
{
    const auto events = MediaService::keyEvents(MediaCommand::next);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].type, Platform::SystemEventType::systemDefined);
    EXPECT_EQ(events[0].keyCode, 19);
    EXPECT_EQ(events[0].flags, 0xA00u);
    EXPECT_EQ(events[1].flags, 0xB00u);
    EXPECT_EQ(MediaService::keyEvents(MediaCommand::playPause)[0].keyCode, 16);
    EXPECT_EQ(MediaService::keyEvents(MediaCommand::previous)[0].keyCode, 20);
}

TEST(MediaService, APlayerThatIsSilentOrRefusesIsSaidAndGetsNoMediaKey)
{
    MediaRig rig;
    rig.probe.accessibilityTrusted = true;
    rig.keyGrabs.held = true;
    rig.players.replies.insert(spotifyBus, {ReplyOutcome::silent});
    EXPECT_EQ(rig.send(MediaCommand::playPause), QStringList{"Spotify did not answer"});
    rig.players.replies[spotifyBus] = {ReplyOutcome::refused};
    EXPECT_EQ(rig.send(MediaCommand::playPause), QStringList{"Tessary is not allowed to control Spotify."});
    rig.players.replies[spotifyBus] = {ReplyOutcome::answered};
    EXPECT_TRUE(rig.send(MediaCommand::playPause).isEmpty());
    EXPECT_EQ(rig.players.calls.size(), 3) << "each command went to the player";
    EXPECT_TRUE(rig.input.synthesised().empty()) << "a late answer and a media key would play and pause";
}

TEST(MediaService, EveryRunningPlayerIsReadForThePaletteAndKeepsItsState)
{
    MediaRig rig;
    std::optional<QList<NowPlaying>> gathered;
    rig.service.readRunning([&](QList<NowPlaying> found) { gathered = found; });
    ASSERT_TRUE(gathered) << "at once with none running";
    EXPECT_TRUE(gathered->isEmpty());
    EXPECT_TRUE(rig.players.calls.isEmpty());

    Platform::MprisPlayers::Reply paused{ReplyOutcome::answered, "Paused", {{"xesam:title", "Song"}}};
    rig.players.replies.insert(spotifyBus, paused);
    gathered.reset();
    rig.service.readRunning([&](QList<NowPlaying> found) { gathered = found; });
    ASSERT_TRUE(gathered && gathered->size() == 1);
    EXPECT_EQ(gathered->front().title, QStringLiteral("Song"));
    EXPECT_EQ(rig.service.lastStates().value(MediaPlayer::spotify), PlayerState::paused);

    const struct {
        Platform::MprisPlayers::Reply reply;
        MediaError::Kind error;
    } failures[] = {{{ReplyOutcome::answered, "Buffering"}, MediaError::Kind::noAnswer},
                    {{ReplyOutcome::silent}, MediaError::Kind::noAnswer},
                    {{ReplyOutcome::refused}, MediaError::Kind::refused}};
    for (const auto& f : failures) {
        rig.players.replies[spotifyBus] = f.reply;
        std::optional<std::variant<NowPlaying, MediaError>> answer;
        rig.service.readNowPlaying(MediaPlayer::spotify, [&](auto a) { answer = a; });
        ASSERT_TRUE(answer && std::holds_alternative<MediaError>(*answer));
        EXPECT_EQ(std::get<MediaError>(*answer).kind, f.error);
    }
    EXPECT_EQ(MediaError{MediaError::Kind::noAnswer}.sentence(), QStringLiteral("Spotify did not say what is playing"));
    EXPECT_EQ(rig.service.lastStates().value(MediaPlayer::spotify), PlayerState::paused);
}

// Any other player on the bus is the music player, named by its Identity.
TEST(MediaService, AnyOtherPlayerOnTheBusIsTheMusicPlayerByItsOwnName)
{
    MediaRig rig;
    const QString prefix = Platform::MprisPlayers::busNamePrefix;
    EXPECT_EQ(rig.service.name(MediaPlayer::music), QStringLiteral("your music player"));
    rig.players.listed = {{prefix + "rhythmbox", "Rhythmbox", "org.gnome.Rhythmbox3", "Paused"},
                          {prefix + "vlc", "VLC", "vlc", "Paused"}};
    rig.players.replies.insert(prefix + "vlc", {ReplyOutcome::answered, "Paused", {{"xesam:title", "Song"}}});
    EXPECT_EQ(rig.service.running(), QList<MediaPlayer>{MediaPlayer::music});
    EXPECT_EQ(rig.service.name(MediaPlayer::music), QStringLiteral("Rhythmbox")) << "first by bus name";
    EXPECT_EQ(rig.defaultAudioAsked, 1);

    MediaRig withDefault;
    withDefault.defaultAudio = QStringLiteral("vlc");
    withDefault.players.listed = rig.players.listed;
    withDefault.players.replies = rig.players.replies;
    EXPECT_EQ(withDefault.service.name(MediaPlayer::music), QStringLiteral("VLC"));
    EXPECT_TRUE(withDefault.send(MediaCommand::next).isEmpty());
    EXPECT_EQ(withDefault.players.calls, QStringList{prefix + "vlc Next"});
    std::optional<QList<NowPlaying>> gathered;
    withDefault.service.readRunning([&](QList<NowPlaying> found) { gathered = found; });
    ASSERT_TRUE(gathered && gathered->size() == 1);
    EXPECT_EQ(gathered->front().shownPlayerName(), QStringLiteral("VLC"));
    EXPECT_EQ(withDefault.defaultAudioAsked, 1) << "asked once";

    withDefault.players.replies[prefix + "vlc"] = {ReplyOutcome::silent};
    EXPECT_EQ(withDefault.send(MediaCommand::next), QStringList{"VLC did not answer"});
}
