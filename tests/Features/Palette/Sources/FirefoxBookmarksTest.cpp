#include "Features/Palette/Sources/FirefoxBookmarks.h"
#include "PlacesDatabase.h"
#include "Support/BuildPaths.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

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
