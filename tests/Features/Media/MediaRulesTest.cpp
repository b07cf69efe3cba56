#include "Features/Media/MediaPlayer.h"
#include "Features/Media/NowPlaying.h"
#include "Platform/Desktop/SessionMprisPlayers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Features::Media;

TEST(MediaPlayers, CommandsGoToThePlayingPlayerAndANeverReadOneBeatsAStoppedOne)
{
    using States = QHash<MediaPlayer, PlayerState>;
    const struct {
        QList<MediaPlayer> running;
        States states;
        std::optional<MediaPlayer> target;
    } cases[] = {
        {{}, {}, std::nullopt},
        {{}, States{{MediaPlayer::spotify, PlayerState::playing}}, std::nullopt},
        {{MediaPlayer::spotify}, {}, MediaPlayer::spotify},
        {{MediaPlayer::spotify}, States{{MediaPlayer::spotify, PlayerState::stopped}}, MediaPlayer::spotify},
        {{MediaPlayer::music, MediaPlayer::spotify}, {}, MediaPlayer::music},
        {{MediaPlayer::music, MediaPlayer::spotify},
         States{{MediaPlayer::music, PlayerState::paused}, {MediaPlayer::spotify, PlayerState::playing}},
         MediaPlayer::spotify},
        {{MediaPlayer::music, MediaPlayer::spotify}, States{{MediaPlayer::music, PlayerState::stopped}},
         MediaPlayer::spotify},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaPlayers::target(c.running, c.states), c.target);
}

TEST(MediaPlayers, TheMusicPlayerIsTheOnePlayingElseTheLastThatPlayedElseTheDefaultAudioApp)
{
    using Player = Platform::MprisPlayers::Player;
    const QString prefix = Platform::MprisPlayers::busNamePrefix;
    const Player spotifyPlaying{prefix + "spotify", "Spotify", "spotify", "Playing", 9};
    const Player vlc{prefix + "vlc.instance42", "VLC", "vlc", "Paused", 0};
    const Player rhythmbox{prefix + "rhythmbox", "Rhythmbox", "org.gnome.Rhythmbox3", "Stopped", 0};
    const auto played = [](Player p, const char* status, quint64 when) {
        p.status = QString::fromLatin1(status);
        p.lastPlayed = when;
        return p;
    };
    const struct {
        const char* name;
        QList<Player> onBus;
        QString defaultAudio;
        std::optional<QString> chosen;
    } cases[] = {
        {"none", {}, {}, std::nullopt},
        {"Spotify is never the music player", {spotifyPlaying}, {}, std::nullopt},
        {"nor one of its instances", {Player{prefix + "spotify.instance7", "Spotify", "spotify", "Playing", 9}}, {},
         std::nullopt},
        {"a name that only begins like Spotify's is another player",
         {Player{prefix + "spotifyd", "spotifyd", "", "Playing", 9}}, {}, prefix + "spotifyd"},
        {"first by bus name", {vlc, rhythmbox}, {}, prefix + "rhythmbox"},
        {"the default audio app", {rhythmbox, vlc}, "vlc", prefix + "vlc.instance42"},
        {"the last that played beats the default", {played(rhythmbox, "Paused", 3), vlc}, "vlc", prefix + "rhythmbox"},
        {"the later of two that played", {played(rhythmbox, "Paused", 3), played(vlc, "Stopped", 5)}, {},
         prefix + "vlc.instance42"},
        {"the one playing beats one that played later",
         {played(rhythmbox, "Playing", 3), played(vlc, "Paused", 5), spotifyPlaying}, "vlc", prefix + "rhythmbox"},
    };
    for (const auto& c : cases) {
        const auto chosen = MediaPlayers::musicPlayer(c.onBus, c.defaultAudio);
        EXPECT_EQ(chosen ? std::optional(chosen->busName) : std::nullopt, c.chosen) << c.name;
    }
}

TEST(NowPlaying, ReadsMprisStatusAndMetadataWithEmptyFieldsAbsent)
{
    const QVariantMap metadata{{"xesam:title", "  Song  "},
                               {"xesam:artist", QStringList{"A", "B"}},
                               {"xesam:album", ""}};
    const std::optional<NowPlaying> playing = NowPlaying::fromMpris(MediaPlayer::spotify, "Playing", metadata);
    ASSERT_TRUE(playing);
    EXPECT_EQ(*playing, (NowPlaying{MediaPlayer::spotify, PlayerState::playing, "Song", "A, B", std::nullopt}));
    EXPECT_EQ(playing->summary(), QStringLiteral("Song by A, B"));

    const std::optional<NowPlaying> untitled =
        NowPlaying::fromMpris(MediaPlayer::spotify, "Paused", {{"xesam:title", "Song"}, {"xesam:artist", QStringList{}}});
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->summary(), QStringLiteral("Song"));

    const std::optional<NowPlaying> stopped = NowPlaying::fromMpris(MediaPlayer::spotify, "Stopped", metadata);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(*stopped, (NowPlaying{MediaPlayer::spotify, PlayerState::stopped}));
    EXPECT_FALSE(stopped->summary());

    for (const char* status : {"", "playing", "Buffering"})
        EXPECT_FALSE(NowPlaying::fromMpris(MediaPlayer::spotify, status, metadata)) << status;
}

// A browser publishes a page's own title: each field is capped as shown,
// without reading a long list of artists whole.
TEST(NowPlaying, EachFieldIsCappedAsShownAndSplitsNoCharacter)
{
    const qsizetype longest = NowPlaying::longestField;
    const QString title = QStringLiteral("  ") + QString(3'000'000, QLatin1Char('t'));
    const QStringList artists(100'000, QStringLiteral("Artist"));
    const QString album = QString(longest - 1, QLatin1Char('a')) + QString::fromUtf8("\U0001F600");
    const std::optional<NowPlaying> playing = NowPlaying::fromMpris(
        MediaPlayer::music, "Playing", {{"xesam:title", title}, {"xesam:artist", artists}, {"xesam:album", album}});
    ASSERT_TRUE(playing && playing->title && playing->artist && playing->album);
    EXPECT_EQ(*playing->title, QString(longest, QLatin1Char('t')));
    EXPECT_EQ(playing->artist->size(), longest);
    EXPECT_TRUE(playing->artist->startsWith(QStringLiteral("Artist, Artist, ")));
    EXPECT_EQ(*playing->album, QString(longest - 1, QLatin1Char('a'))) << "not half of the last character";
    EXPECT_LE(playing->summary()->size(), 2 * longest + 4);

    Platform::MprisPlayers::Player named{QStringLiteral("org.mpris.MediaPlayer2.page")};
    Platform::Linux::SessionMprisPlayers::identify(named, {{"Identity", QString(1'000'000, QLatin1Char('i'))}});
    EXPECT_EQ(named.identity.size(), Platform::MprisPlayers::Player::longestIdentity);
}
