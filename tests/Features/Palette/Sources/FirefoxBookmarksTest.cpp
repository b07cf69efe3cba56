#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/FirefoxBookmarks.h"
#include "PlacesDatabase.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Features::Palette::Bookmark;
using Features::Palette::BookmarkFailure;
using Features::Palette::FirefoxBookmarks;
using Profile = Features::Palette::FirefoxBookmarks::Profile;

namespace {

QStringList leftoverCopies(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("tessary-places-*")}, QDir::AllEntries | QDir::Hidden);
}

Bookmark firefoxBookmark(const QString& title, const char* url, std::optional<QString> folder = std::nullopt)
{
    return Bookmark{title, QUrl(QString::fromLatin1(url)), std::move(folder), Core::BookmarkBrowser::firefox};
}

} // namespace

TEST(FirefoxBookmarks, ReadsProfileSectionsOfProfilesIni)
{
    QFile fixture(fixturePath(QStringLiteral("bookmarks/profiles.ini")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const struct {
        QString ini;
        QList<Profile> profiles;
    } cases[] = {
        {QString::fromUtf8(fixture.readAll()),
         {{QStringLiteral("Profiles/abcd1234.default-release"), true}, {QStringLiteral("/srv/firefox/elsewhere"), false}}},
        {QStringLiteral("[Profile0]\nPath=a\n[Profile1]\nPath=a\nIsRelative=0\n"), {{QStringLiteral("a"), true}}},
        {QStringLiteral("[Profile0]\nName=x\n[Profile1]\nPath=b"), {{QStringLiteral("b"), true}}},
        {QStringLiteral("[Profile0]\r\n  Path =  c d \t\r\npath=e\rIsRelative = 0\rno equals sign\r"),
         {{QStringLiteral("c d"), false}}},
        {QStringLiteral("[Profile0]\nIsRelative=false\nPath=f\n[General]\nPath=g\n"), {{QStringLiteral("f"), true}}},
        {QString::fromUtf16(u"[Profile0]\u2028Path=h\u0085IsRelative=0"), {{QStringLiteral("h"), false}}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirefoxBookmarks::profilePaths(c.ini), c.profiles) << c.ini.toStdString();
}

TEST(FirefoxBookmarks, FindsTheDatabasesOfRelativeAndAbsoluteProfiles)
{
    FileTree tree;
    tree.write(QStringLiteral("elsewhere/places.sqlite"), "x");
    tree.write(QStringLiteral("firefox/Profiles/one/places.sqlite"), "x");
    tree.write(QStringLiteral("firefox/Profiles/empty/prefs.js"), "x");
    tree.write(QStringLiteral("firefox/profiles.ini"),
               "[Profile2]\nPath=Profiles/empty\n[Profile0]\nPath=Profiles/one\n[Profile1]\nIsRelative=0\nPath="
                   + tree.filePath(QStringLiteral("elsewhere")).toUtf8() + "\n[Profile3]\nIsRelative=0\nPath=relative\n");
    EXPECT_EQ(FirefoxBookmarks::databases(tree.filePath(QStringLiteral("firefox"))),
              (QStringList{tree.filePath(QStringLiteral("firefox/Profiles/one/places.sqlite")),
                           tree.filePath(QStringLiteral("elsewhere/places.sqlite"))}));
    EXPECT_TRUE(FirefoxBookmarks::databases(tree.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(FirefoxBookmarks, ReadsACopyTogetherWithItsWriteAheadLog)
{
    QTemporaryDir profile;
    QTemporaryDir temporary;
    // Kept open: what it writes stays in the log beside the database.
    PlacesDatabase places(profile.filePath(QStringLiteral("places.sqlite")), true);
    const int recipes = places.folder(QStringLiteral("Recipes"), PlacesDatabase::toolbar);
    places.bookmark(QStringLiteral("Soup"), QStringLiteral("https://soup.example/"), recipes);
    places.bookmark(std::nullopt, QStringLiteral("http://untitled.example/"), PlacesDatabase::toolbar);
    places.bookmark(QStringLiteral("Saved search"), QStringLiteral("place:sort=8"), PlacesDatabase::menu);
    places.bookmark(QStringLiteral("Script"), QStringLiteral("javascript:void(0)"), PlacesDatabase::menu);
    places.bookmark(QStringLiteral("Notes"), QStringLiteral("file:///home/someone/notes.txt"), PlacesDatabase::unfiled);
    places.bookmark(QStringLiteral("Phone"), QStringLiteral("https://phone.example/"), PlacesDatabase::mobile);
    ASSERT_TRUE(QFile::exists(profile.filePath(QStringLiteral("places.sqlite-wal"))));

    const auto read = FirefoxBookmarks::read(profile.filePath(QStringLiteral("places.sqlite")), temporary.path());
    ASSERT_TRUE(std::holds_alternative<QList<Bookmark>>(read)) << std::get<BookmarkFailure>(read).description.toStdString();
    EXPECT_EQ(std::get<QList<Bookmark>>(read),
              (QList<Bookmark>{firefoxBookmark(QString(), "http://untitled.example/"),
                               firefoxBookmark(QStringLiteral("Notes"), "file:///home/someone/notes.txt"),
                               firefoxBookmark(QStringLiteral("Phone"), "https://phone.example/"),
                               firefoxBookmark(QStringLiteral("Soup"), "https://soup.example/", QStringLiteral("Recipes"))}));
    EXPECT_TRUE(leftoverCopies(temporary.path()).isEmpty());
}

TEST(FirefoxBookmarks, AFileThatIsNoDatabaseFailsWithSQLitesMessage)
{
    FileTree tree;
    tree.write(QStringLiteral("places.sqlite"), QByteArray(4096, 'x'));
    const auto read = FirefoxBookmarks::read(tree.filePath(QStringLiteral("places.sqlite")), tree.path());
    ASSERT_TRUE(std::holds_alternative<BookmarkFailure>(read));
    EXPECT_EQ(std::get<BookmarkFailure>(read).description, QStringLiteral("file is not a database"));
    EXPECT_FALSE(std::get<BookmarkFailure>(read).isRefusal());
    EXPECT_TRUE(leftoverCopies(tree.path()).isEmpty());

    const auto missing = FirefoxBookmarks::read(tree.filePath(QStringLiteral("none.sqlite")), tree.path());
    ASSERT_TRUE(std::holds_alternative<BookmarkFailure>(missing));
    EXPECT_EQ(std::get<BookmarkFailure>(missing).systemError, ENOENT);
    EXPECT_TRUE(leftoverCopies(tree.path()).isEmpty());
}

// A copy that cannot be read to its end is a failure, not "0 bookmarks".
TEST(FirefoxBookmarks, ALockedOrDamagedCopyIsAFailureNotAnEmptyList)
{
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked.sqlite"));
    {
        PlacesDatabase places(locked);
        places.bookmark(QStringLiteral("One"), QStringLiteral("https://one.example/"), PlacesDatabase::menu);
        places.execute("BEGIN EXCLUSIVE");
        places.execute("UPDATE moz_places SET url = url");
        const auto query = FirefoxBookmarks::query(locked, 1);
        ASSERT_FALSE(query);
        EXPECT_EQ(query.error(), QStringLiteral("database is locked"));
    }

    // Damage past the schema: preparing works, stepping does not.
    const QString damaged = folder.filePath(QStringLiteral("damaged.sqlite"));
    {
        PlacesDatabase places(damaged);
        places.execute("PRAGMA page_size=1024");
        places.bookmarks(2000, PlacesDatabase::menu);
    }
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(size / 2);
    file.write(QByteArray(int(size / 2), '\xff'));
    file.close();
    const auto query = FirefoxBookmarks::query(damaged);
    ASSERT_FALSE(query);
    EXPECT_FALSE(query.error().isEmpty());
}

// A sandboxed browser writes these files: whatever it puts there may make
// a read fail, never run on or fill the disk.
TEST(FirefoxBookmarks, AViewInPlaceOfATableOrAnOverlongReadIsRefused)
{
    QTemporaryDir folder;
    const QString viewed = folder.filePath(QStringLiteral("viewed.sqlite"));
    {
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(viewed).constData(), &connection), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(connection,
                               "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT);"
                               "CREATE VIEW moz_bookmarks AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                               "FROM n) SELECT x AS id, 1 AS type, x AS fk, 'a' AS title, x AS parent, x AS position "
                               "FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(connection);
    }
    const auto view = FirefoxBookmarks::query(viewed);
    ASSERT_FALSE(view);
    EXPECT_EQ(view.error(), QStringLiteral("Not a Firefox bookmarks database"));

    const QString slow = folder.filePath(QStringLiteral("slow.sqlite"));
    {
        PlacesDatabase places(slow);
        places.bookmarks(2000, PlacesDatabase::menu);
    }
    ASSERT_TRUE(FirefoxBookmarks::query(slow));
    const auto late = FirefoxBookmarks::query(slow, 500, std::chrono::milliseconds(0));
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error(), QStringLiteral("The bookmarks database took too long to read"));
}

TEST(FirefoxBookmarks, AFifoInPlaceOfAProfileListOrADatabaseIsNotWaitedOn)
{
    FileTree tree;
    tree.write(QStringLiteral("firefox/Profiles/one/prefs.js"), "x");
    const QString list = tree.filePath(QStringLiteral("firefox/profiles.ini"));
    const QString database = tree.filePath(QStringLiteral("firefox/Profiles/one/places.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(database).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] {
        return std::pair(FirefoxBookmarks::databases(tree.filePath(QStringLiteral("firefox"))),
                         FirefoxBookmarks::read(database, tree.filePath(QStringLiteral("copies"))));
    });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) { // free the reader stuck in open, so the test can end
        ::close(::open(QFile::encodeName(list).constData(), O_WRONLY | O_NONBLOCK));
        ::close(::open(QFile::encodeName(database).constData(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(answered);
    const auto [databases, read] = reading.get();
    EXPECT_TRUE(databases.isEmpty());
    ASSERT_TRUE(std::holds_alternative<BookmarkFailure>(read));
    EXPECT_EQ(std::get<BookmarkFailure>(read).description, QStringLiteral("It is not a regular file."));
}

// A copy a crash left behind holds the browsing history; it goes at launch,
// and nothing a link in its place points at.
TEST(FirefoxBookmarks, CopiesLeftBehindAreRemovedAtLaunch)
{
    FileTree tree;
    tree.write(QStringLiteral("copies/tessary-places-a1B2c3/places.sqlite"), "history");
    tree.write(QStringLiteral("copies/tessary-places-a1B2c3/places.sqlite-wal"), "more history");
    tree.write(QStringLiteral("kept/photo.png"), "mine");
    tree.link(QStringLiteral("copies/tessary-places-linked"), tree.filePath(QStringLiteral("kept")));
    tree.write(QStringLiteral("copies/unrelated/file"), "theirs");
    const Features::Palette::BookmarkIndex index(tree.filePath(QStringLiteral("home")),
                                                 tree.filePath(QStringLiteral("copies")));
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(tree.filePath(QStringLiteral("copies/tessary-places-a1B2c3"))); }));
    EXPECT_TRUE(QFile::exists(tree.filePath(QStringLiteral("kept/photo.png"))));
    EXPECT_TRUE(QFile::exists(tree.filePath(QStringLiteral("copies/unrelated/file"))));
}
