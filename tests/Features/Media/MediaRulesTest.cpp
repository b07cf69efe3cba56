#include "Features/Media/MediaPlayer.h"
#include "Features/Media/MediaSettings.h"
#include "Features/Media/NowPlaying.h"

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaPlayers::target(c.running, c.states), c.target);
    EXPECT_EQ(MediaPlayers::busName(MediaPlayer::spotify), QStringLiteral("org.mpris.MediaPlayer2.spotify"));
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

TEST(MediaSettings, RemembersAnsweringPlayersSortedAndWritesOnlyChanges)
{
    const struct {
        QStringList stored;
        bool granted;
        std::optional<QStringList> written;
    } cases[] = {
        {{}, true, QStringList{"spotify"}},
        {{"spotify"}, true, std::nullopt},
        {{"zeta", "spotify"}, true, std::nullopt},
        {{"zeta", "spotify"}, false, QStringList{"zeta"}},
        {{"music"}, true, QStringList{"music", "spotify"}},
        {{}, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaSettings::remembered(c.stored, MediaPlayer::spotify, c.granted), c.written) << c.stored.join(',').toStdString();
}
