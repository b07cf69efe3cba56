#include "Features/Wallpaper/WallpaperLibrary.h"
#include "Features/Wallpaper/WallpaperShuffle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Features::Wallpaper::WallpaperLibrary;
using Features::Wallpaper::WallpaperShuffle;

TEST(WallpaperLibrary, ListsPicturesDirectlyInsideInTheFileManagersOrder)
{
    QTemporaryDir folder;
    for (const char* name : {"b.JPG", ".hidden.jpg", "a.png", "10.jpg", "2.jpg", "notes.txt", "noextension"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(folder.path()).mkdir(QStringLiteral("trips"));
    QDir(folder.path()).mkdir(QStringLiteral("album.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);

    QStringList expected;
    for (const char* name : {"2.jpg", "10.jpg", "a.png", "b.JPG"})
        expected.append(folder.filePath(QString::fromLatin1(name)));
    EXPECT_EQ(WallpaperLibrary::images(folder.path()), expected);
    EXPECT_TRUE(WallpaperLibrary::images(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(WallpaperLibrary, NeverPicksTheCurrentPictureWhileAnotherExists)
{
    const QStringList two{QStringLiteral("/p/a.png"), QStringLiteral("/p/b.png")};
    const auto last = [](int count) { return count - 1; };
    EXPECT_EQ(WallpaperLibrary::shuffled({}, std::nullopt, last), std::nullopt);
    EXPECT_EQ(WallpaperLibrary::shuffled({QStringLiteral("/p/a.png")}, QStringLiteral("/p/./a.png"), last),
              QStringLiteral("/p/a.png"))
        << "the only picture is set again";
    EXPECT_EQ(WallpaperLibrary::shuffled(two, QStringLiteral("/p/x/../b.png"), last), QStringLiteral("/p/a.png"));
    EXPECT_EQ(WallpaperLibrary::shuffled(two, QStringLiteral("/p/a.png"), last), QStringLiteral("/p/b.png"));
    EXPECT_EQ(WallpaperLibrary::shuffled(two, std::nullopt, last), QStringLiteral("/p/b.png"));
    for (int round = 0; round < 50; ++round)
        EXPECT_NE(WallpaperLibrary::shuffled(two, QStringLiteral("/p/a.png")), QStringLiteral("/p/a.png"));
}

TEST(WallpaperShuffle, ReadsTheStoredMinutesAsAnIntervalOfFiveToTwoHundredForty)
{
    const std::pair<int, int> cases[] = {{0, 30}, {-4, 30}, {1, 5}, {3, 5}, {5, 5}, {45, 45}, {240, 240}, {1000, 240}};
    for (const auto& [stored, minutes] : cases) {
        EXPECT_EQ(WallpaperShuffle::minutes(stored), minutes) << stored;
        EXPECT_EQ(WallpaperShuffle::intervalMilliseconds(stored), minutes * 60'000) << stored;
    }
}
