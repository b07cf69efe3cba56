#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFile.h"
#include "Features/RecentFiles/RecentFileFolders.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

TEST(RecentFile, AgeTextsByTheFirstRowThatApplies)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    constexpr qint64 day = 86400;
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "just now"}, {44, "just now"}, {45, "1m ago"}, {59, "1m ago"}, {60, "1m ago"}, {3599, "59m ago"},
        {3600, "1h ago"}, {86399, "23h ago"}, {day, "1d ago"}, {5183999, "59d ago"}, {60 * day, "2mo ago"},
        {63071999, "24mo ago"}, {730 * day, "2y ago"}, {-3600, "just now"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentFile::ago(now.addSecs(-c.seconds), now), c.text) << c.seconds;
}

TEST(RecentFile, KeysAFileVersionByPathAndSecondsWithAFraction)
{
    const QDateTime whole = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    EXPECT_EQ(RecentFile::fileKey("/d/a.png", whole), "/d/a.png|1700000000.0");
    EXPECT_EQ(RecentFile::fileKey("/d/a.png", whole.addMSecs(250)), "/d/a.png|1700000000.25");
}

TEST(RecentFileFolders, DownloadsFirstAndAScreenshotFolderThatIsDownloadsOnlyOnce)
{
    FileTree home;
    home.write("Downloads/.keep", "");
    home.write("Pictures/Screenshots/.keep", "");
    home.write("Desktop/.keep", "");
    home.write("file", "");
    home.link("Shots", home.filePath("Downloads"));
    const QString downloads = home.filePath("Downloads");

    EXPECT_EQ(RecentFileFolders::foldersFrom(downloads, home.filePath("Pictures/Screenshots")),
              (QList<WatchedFolder>{{downloads, "Downloads"}, {home.filePath("Pictures/Screenshots"), "Screenshots"}}));
    EXPECT_EQ(RecentFileFolders::foldersFrom(downloads, home.filePath("Shots")), (QList<WatchedFolder>{{downloads, "Downloads"}}));
    EXPECT_EQ(RecentFileFolders::foldersFrom(std::nullopt, downloads), (QList<WatchedFolder>{{downloads, "Downloads"}}));

    const QString desktop = home.filePath("Desktop");
    EXPECT_EQ(RecentFileFolders::screenshotLocationFrom(home.filePath("Pictures/Screenshots"), desktop),
              home.filePath("Pictures/Screenshots"));
    EXPECT_EQ(RecentFileFolders::screenshotLocationFrom(home.filePath("file"), desktop), desktop);
    EXPECT_EQ(RecentFileFolders::screenshotLocationFrom(home.filePath("Missing"), desktop), desktop);
    EXPECT_EQ(RecentFileFolders::screenshotLocationFrom({}, std::nullopt), std::nullopt);

    // Saving: an existing folder as above; in a new home the capture folder to be made.
    const QString fresh = home.filePath("new/Pictures/Screenshots");
    const QString noDesktop = home.filePath("new/Desktop");
    EXPECT_EQ(RecentFileFolders::savingLocationFrom(home.filePath("Pictures/Screenshots"), desktop),
              home.filePath("Pictures/Screenshots"));
    EXPECT_EQ(RecentFileFolders::savingLocationFrom(fresh, desktop), desktop);
    EXPECT_EQ(RecentFileFolders::savingLocationFrom(fresh, noDesktop), fresh);
    EXPECT_EQ(RecentFileFolders::savingLocationFrom(fresh, std::nullopt), fresh);
    EXPECT_EQ(RecentFileFolders::savingLocationFrom(home.filePath("file"), noDesktop), noDesktop);
    EXPECT_EQ(RecentFileFolders::savingLocationFrom({}, std::nullopt), std::nullopt);
}

TEST(FileIconCache, KeepsAnIconPerFileVersionAndEmptiesWholeWhenFull)
{
    FileIconCache cache;
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    for (int index = 0; index < FileIconCache::limit; ++index)
        cache.icon({"/d/" + QString::number(index) + ".txt", "n", "Downloads", 1, date, false});
    cache.icon({"/d/0.txt", "n", "Downloads", 1, date, false});
    EXPECT_EQ(cache.count(), FileIconCache::limit);
    cache.icon({"/d/0.txt", "n", "Downloads", 1, date.addSecs(1), false});
    EXPECT_EQ(cache.count(), 1);
}
