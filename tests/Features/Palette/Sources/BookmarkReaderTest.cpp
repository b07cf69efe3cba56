#include "Features/Palette/Sources/BookmarkReader.h"
#include "PlacesDatabase.h"
#include "Support/BuildPaths.h"
#include "Support/FileTree.h"
#include "Support/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using Core::BookmarkBrowser;
using Features::Palette::Bookmark;
using Features::Palette::BookmarkFailure;
using Features::Palette::BookmarkFileRead;
using Features::Palette::BookmarkReader;
using Features::Palette::BookmarkReadOutcome;

namespace {

QByteArray chromiumFileWith(const QString& url)
{
    return R"({"roots":{"bookmark_bar":{"children":[{"type":"url","name":"N","url":")" + url.toUtf8() + R"("}]}}})";
}

Bookmark readerBookmark(const char* url, BookmarkBrowser browser = BookmarkBrowser::chrome)
{
    return Bookmark{QStringLiteral("N"), QUrl(QString::fromLatin1(url)), std::nullopt, browser};
}

// A clock that moves 7 ms at every reading.
BookmarkReader::Clock steppingClock()
{
    return [now = qint64(0)]() mutable { return now += 7; };
}

} // namespace

TEST(BookmarkReader, ReadsDefaultAndNumberedProfilesInOrder)
{
    FileTree home;
    for (const char* profile : {"Default", "Profile 10", "Profile 2", "Guest Profile", "System Profile", "Profile 3"}) {
        if (QByteArray(profile) == "Profile 3")
            home.write(QStringLiteral(".config/google-chrome/Profile 3/Preferences"), "{}");
        else
            home.write(QStringLiteral(".config/google-chrome/%1/Bookmarks").arg(QLatin1String(profile)),
                       chromiumFileWith(QStringLiteral("https://%1.example/").arg(QString::fromLatin1(profile).remove(u' '))));
    }
    QFile localState(fixturePath(QStringLiteral("bookmarks/Local State")));
    ASSERT_TRUE(localState.open(QIODevice::ReadOnly));
    home.write(QStringLiteral(".config/google-chrome/Local State"), localState.readAll());
    const QString data = home.filePath(QStringLiteral(".config/google-chrome"));
    EXPECT_EQ(BookmarkReader::chromiumProfiles(data),
              (QStringList{"Default", "Profile 2", "Profile 3", "Profile 10"}));
    EXPECT_EQ(BookmarkReader::files(BookmarkBrowser::chrome, home.path()),
              (QStringList{data + "/Default/Bookmarks", data + "/Profile 2/Bookmarks", data + "/Profile 10/Bookmarks"}));

    const auto read = BookmarkReader::read(BookmarkBrowser::chrome, home.path(), home.path(), steppingClock());
    EXPECT_EQ(read.outcome, BookmarkReadOutcome::read(3, 7));
    EXPECT_EQ(read.bookmarks, (QList<Bookmark>{readerBookmark("https://Default.example/"),
                                               readerBookmark("https://Profile2.example/"),
                                               readerBookmark("https://Profile10.example/")}));
    QStringList stamped = BookmarkReader::files(BookmarkBrowser::chrome, home.path());
    stamped.sort();
    EXPECT_EQ(read.stamps.keys(), stamped);
}

TEST(BookmarkReader, TriesNumberedProfilesWhenTheDataFolderCannotBeListed)
{
    FileTree home;
    home.write(QStringLiteral(".config/chromium/Profile 30/Bookmarks"), chromiumFileWith(QStringLiteral("https://a.example/")));
    home.write(QStringLiteral(".config/chromium/Profile 31/Bookmarks"), chromiumFileWith(QStringLiteral("https://b.example/")));
    const QString data = home.filePath(QStringLiteral(".config/chromium"));
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0100), 0);
    runUnprivileged({home.path()}, [&] {
        EXPECT_EQ(BookmarkReader::chromiumProfiles(data).size(), 31);
        EXPECT_EQ(BookmarkReader::files(BookmarkBrowser::chromium, home.path()), QStringList{data + "/Profile 30/Bookmarks"});
    });
    ::chmod(QFile::encodeName(data).constData(), 0700);
}

TEST(BookmarkReader, FindsSnapAndFlatpakHomesAndNothingForArcOrSafari)
{
    FileTree home;
    home.write(QStringLiteral("snap/chromium/common/chromium/Default/Bookmarks"), chromiumFileWith(QStringLiteral("https://s.example/")));
    home.write(QStringLiteral(".var/app/org.chromium.Chromium/config/chromium/Default/Bookmarks"),
               chromiumFileWith(QStringLiteral("https://f.example/")));
    home.write(QStringLiteral("Library/Safari/Bookmarks.plist"), "x");
    home.write(QStringLiteral("Library/Application Support/Arc/User Data/Default/Bookmarks"), "x");
    EXPECT_EQ(BookmarkReader::files(BookmarkBrowser::chromium, home.path()).size(), 2);
    for (const BookmarkBrowser browser : {BookmarkBrowser::arc, BookmarkBrowser::safari}) {
        EXPECT_TRUE(BookmarkReader::files(browser, home.path()).isEmpty());
        EXPECT_EQ(BookmarkReader::read(browser, home.path(), home.path()).outcome, BookmarkReadOutcome::notFound());
    }
}

TEST(BookmarkReader, ARefusalWinsOverOtherFailuresOnlyWhenNothingWasRead)
{
    const BookmarkFileRead refused = BookmarkFailure{QStringLiteral("Permission denied"), EACCES};
    const BookmarkFileRead malformed = BookmarkFailure{QStringLiteral("Not a Chromium bookmarks file")};
    const BookmarkFileRead damaged = BookmarkFailure{QStringLiteral("I/O error"), EIO};
    const BookmarkFileRead one = QList<Bookmark>{readerBookmark("https://one.example/")};
    const BookmarkFileRead none = QList<Bookmark>{};
    const struct {
        QList<BookmarkFileRead> reads;
        BookmarkReadOutcome outcome;
    } cases[] = {
        {{refused, refused}, BookmarkReadOutcome::refused()},
        {{malformed, damaged}, BookmarkReadOutcome::failed(QStringLiteral("I/O error"))},
        {{refused, malformed}, BookmarkReadOutcome::refused()},
        {{malformed, refused, one}, BookmarkReadOutcome::read(1, 5)},
        {{none, malformed}, BookmarkReadOutcome::failed(QStringLiteral("Not a Chromium bookmarks file"))},
        {{none}, BookmarkReadOutcome::read(0, 5)},
        {{BookmarkFileRead(BookmarkFailure{QStringLiteral("Operation not permitted"), EPERM})}, BookmarkReadOutcome::refused()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarkReader::combined(BookmarkBrowser::chrome, c.reads, 5).outcome, c.outcome);
}

TEST(BookmarkReader, KeepsTheFirstOfEqualBookmarksWithinOneBrowser)
{
    const Bookmark inWork{QStringLiteral("A"), QUrl(QStringLiteral("https://a.example/")), QStringLiteral("Work"), BookmarkBrowser::chrome};
    const Bookmark inOld{QStringLiteral("B"), QUrl(QStringLiteral("https://a.example/")), QStringLiteral("Old"), BookmarkBrowser::chrome};
    const Bookmark inSafari{QStringLiteral("A"), QUrl(QStringLiteral("https://a.example/")), std::nullopt, BookmarkBrowser::safari};
    EXPECT_EQ(BookmarkReader::deduplicated({inWork, inSafari, inOld}), (QList<Bookmark>{inWork, inSafari}));
    EXPECT_FALSE(inWork == inOld);
}

TEST(BookmarkReader, OneUnreadableProfileLeavesTheOthersCounted)
{
    FileTree home;
    home.write(QStringLiteral(".config/vivaldi/Default/Bookmarks"), "[]");
    home.write(QStringLiteral(".config/vivaldi/Profile 1/Bookmarks"), chromiumFileWith(QStringLiteral("https://v.example/")));
    home.write(QStringLiteral(".config/vivaldi/Profile 2/Bookmarks"), chromiumFileWith(QStringLiteral("https://v.example/")));
    const auto read = BookmarkReader::read(BookmarkBrowser::vivaldi, home.path(), home.path(), steppingClock());
    EXPECT_EQ(read.outcome, BookmarkReadOutcome::read(1, 7));

    FileTree broken;
    broken.write(QStringLiteral(".config/vivaldi/Default/Bookmarks"), "[]");
    EXPECT_EQ(BookmarkReader::read(BookmarkBrowser::vivaldi, broken.path(), broken.path()).outcome,
              BookmarkReadOutcome::failed(QStringLiteral("Not a Chromium bookmarks file")));
}

TEST(BookmarkReader, ReadsFirefoxProfilesAndStampsTheirLogs)
{
    FileTree home;
    home.write(QStringLiteral(".mozilla/firefox/profiles.ini"), "[Profile0]\nPath=Profiles/p\n");
    home.write(QStringLiteral(".mozilla/firefox/Profiles/p/prefs.js"), "");
    const QString database = home.filePath(QStringLiteral(".mozilla/firefox/Profiles/p/places.sqlite"));
    PlacesDatabase places(database, true);
    places.bookmark(QStringLiteral("Fox"), QStringLiteral("https://fox.example/"), PlacesDatabase::toolbar);

    const auto read = BookmarkReader::read(BookmarkBrowser::firefox, home.path(), home.path());
    EXPECT_EQ(read.outcome.kind, BookmarkReadOutcome::Kind::read);
    EXPECT_EQ(read.bookmarks.size(), 1);
    EXPECT_EQ(read.stamps.keys(), (QStringList{database, database + QStringLiteral("-wal"),
                                               home.filePath(QStringLiteral(".mozilla/firefox/profiles.ini"))}));
}

TEST(BookmarkReader, FirefoxWithoutDatabasesIsRefusedOnlyWhenItsProfileListIs)
{
    FileTree home;
    EXPECT_EQ(BookmarkReader::read(BookmarkBrowser::firefox, home.path(), home.path()).outcome, BookmarkReadOutcome::notFound());
    home.write(QStringLiteral(".mozilla/firefox/profiles.ini"), "[Profile0]\nPath=gone\n");
    EXPECT_EQ(BookmarkReader::read(BookmarkBrowser::firefox, home.path(), home.path()).outcome, BookmarkReadOutcome::notFound());
    ::chmod(QFile::encodeName(home.filePath(QStringLiteral(".mozilla/firefox/profiles.ini"))).constData(), 0);
    runUnprivileged({home.path()}, [&] {
        EXPECT_EQ(BookmarkReader::read(BookmarkBrowser::firefox, home.path(), home.path()).outcome,
                  BookmarkReadOutcome::refused());
    });
}
