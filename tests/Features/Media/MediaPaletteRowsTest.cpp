#include "Features/Media/MediaPaletteRows.h"

#include <gtest/gtest.h>

using namespace Features::Media;

TEST(MediaPaletteRows, TheCommandsSaySharedlyWhereTheyGo)
{
    struct Case {
        const char* name;
        MediaPaletteRows::Controls state;
        std::optional<QString> subtitle;
        std::optional<QString> requirement;
    };
    const MediaPlayer spotify = MediaPlayer::spotify;
    const MediaPlayer music = MediaPlayer::music;
    const QString asKey = QStringLiteral("Sent as the media key, to whatever is playing");
    using Keys = MediaKeyReach;
    const QList<Case> cases{
        {"nothing open, no keys", {{}, std::nullopt, {}, Keys::cannotBePosted}, std::nullopt,
         QStringLiteral("Your music player is not open, and this session cannot send media keys")},
        {"nothing open, no program takes keys", {{}, std::nullopt, {}, Keys::nothingTakesIt}, std::nullopt,
         QStringLiteral("Your music player is not open, and no program here takes media keys")},
        {"nothing open, keys", {{}, std::nullopt, {}, Keys::somewhere}, asKey, std::nullopt},
        {"Spotify", {{spotify}, spotify, {}, Keys::cannotBePosted}, QStringLiteral("Spotify"), std::nullopt},
        {"the music player by its own name", {{music}, music, "Rhythmbox", Keys::somewhere},
         QStringLiteral("Rhythmbox"), std::nullopt},
        {"the music player, nameless", {{music}, music, {}, Keys::somewhere}, QStringLiteral("Your music player"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const QList<Shell::Action> rows = MediaPaletteRows::controls(c.state, {});
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows.at(0).id(), QStringLiteral("media.playPause"));
        EXPECT_EQ(rows.at(1).id(), QStringLiteral("media.next"));
        EXPECT_EQ(rows.at(2).id(), QStringLiteral("media.previous"));
        for (const Shell::Action& row : rows) {
            EXPECT_EQ(row.subtitle(), c.subtitle) << c.name;
            EXPECT_EQ(row.requirement(), c.requirement) << c.name;
        }
        EXPECT_EQ(rows.at(0).isSearchOnly(), c.state.running.isEmpty()) << c.name;
        EXPECT_TRUE(rows.at(1).isSearchOnly());
    }

    MediaCommand sent = MediaCommand::playPause;
    MediaPaletteRows::controls({}, [&sent](MediaCommand command) { sent = command; }).at(1).run()();
    EXPECT_EQ(sent, MediaCommand::next);
}

TEST(MediaPaletteRows, NowPlayingRowsPutThePlayingFirstAndCopyTheirText)
{
    const NowPlaying paused{MediaPlayer::music, PlayerState::paused, QStringLiteral("Intro"), std::nullopt,
                            QStringLiteral("Debut"), QStringLiteral("Rhythmbox")};
    const NowPlaying playing{MediaPlayer::spotify, PlayerState::playing, QStringLiteral("Song"), QStringLiteral("Band")};
    const NowPlaying untitled{MediaPlayer::spotify, PlayerState::playing};
    QStringList copied;
    const QList<Shell::Action> rows = MediaPaletteRows::nowPlaying(
        {paused, untitled, playing}, {[&copied](const QString& text) { copied.append(text); }, {}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).title(), QStringLiteral("Now playing: Song by Band"));
    EXPECT_EQ(rows.at(0).subtitle(), QStringLiteral("Spotify · playing   Return copies it"));
    EXPECT_EQ(rows.at(0).symbol(), QStringLiteral("music.note"));
    EXPECT_EQ(rows.at(1).title(), QStringLiteral("Paused: Intro"));
    EXPECT_EQ(rows.at(1).subtitle(), QStringLiteral("Rhythmbox · paused · Debut   Return copies it"));
    EXPECT_EQ(rows.at(1).id(), QStringLiteral("media.nowPlaying.music"));
    EXPECT_EQ(rows.at(1).symbol(), QStringLiteral("pause.circle"));
    EXPECT_EQ(rows.at(0).scoreOffset(), 40);
    EXPECT_EQ(rows.at(0).more().first().title, QStringLiteral("Copy “Song by Band”"));
    rows.at(0).run()();
    EXPECT_EQ(copied, QStringList{QStringLiteral("Song by Band")});
    EXPECT_TRUE(MediaPaletteRows::nowPlaying({}, {}).isEmpty());
}
