#include "Features/Palette/Sources/ChromiumBookmarks.h"
#include "Features/Palette/Sources/SafariBookmarks.h"
#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <plist/plist.h>

using Core::BookmarkBrowser;
using Features::Palette::Bookmark;
using Features::Palette::ChromiumBookmarks;
using Features::Palette::SafariBookmarks;

namespace {

QByteArray bookmarkFixture(const QString& name)
{
    QFile file(fixturePath(QStringLiteral("bookmarks/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Bookmark chromeBookmark(const QString& title, const char* url, std::optional<QString> folder)
{
    return Bookmark{title, QUrl(QString::fromLatin1(url)), std::move(folder), BookmarkBrowser::brave};
}

// A folder chain `depth` levels below a root, with one bookmark at the bottom.
QByteArray nestedChromiumFile(int depth)
{
    QByteArray node = R"({"type":"url","name":"Deep","url":"https://deep.example/"})";
    for (int level = 0; level < depth; ++level)
        node = R"({"type":"folder","name":"F","children":[)" + node + "]}";
    return R"({"roots":{"bookmark_bar":)" + node + "}}";
}

} // namespace

TEST(ChromiumBookmarks, ReadsRootsInTheirOrderWithTheFolderDirectlyAbove)
{
    const auto parsed = ChromiumBookmarks::parse(bookmarkFixture(QStringLiteral("Bookmarks.json")), BookmarkBrowser::brave);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    const QList<Bookmark> expected{
        chromeBookmark(QStringLiteral("Example"), "https://example.com/", std::nullopt),
        chromeBookmark(QStringLiteral("Tracker"), "https://tracker.example/board", QStringLiteral("Work")),
        chromeBookmark(QString(), "file:///home/someone/notes.txt", QStringLiteral("Old")),
        chromeBookmark(QStringLiteral("Recipes"), "http://recipes.example/soup", std::nullopt),
        chromeBookmark(QStringLiteral("Phone tab"), "https://mobile.example/", std::nullopt),
        chromeBookmark(QStringLiteral("Custom"), "https://custom.example/", std::nullopt),
    };
    EXPECT_EQ(*parsed, expected);
}

TEST(ChromiumBookmarks, RefusesWhatIsNotABookmarksFile)
{
    const struct {
        QByteArray bytes;
        const char* error; // empty: the JSON decoder's own sentence
    } cases[] = {
        {"[1, 2]", "Not a Chromium bookmarks file"},
        {R"({"roots": []})", "Not a Chromium bookmarks file"},
        {R"({"version": 1})", "Not a Chromium bookmarks file"},
        {"{\"roots\": {", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = ChromiumBookmarks::parse(c.bytes, BookmarkBrowser::chrome);
        ASSERT_FALSE(parsed) << c.bytes.toStdString();
        if (*c.error)
            EXPECT_EQ(parsed.error(), QString::fromLatin1(c.error));
        else
            EXPECT_TRUE(parsed.error().startsWith(QLatin1String("The file is not valid JSON"))) << parsed.error().toStdString();
    }
}

TEST(ChromiumBookmarks, DropsNodesThatDoNotFit)
{
    const QByteArray bytes = R"({"roots":{"bookmark_bar":{"children":[
        {"type":"url","name":"No address"},
        {"type":"url","name":"Number","url":5},
        {"type":"url","name":"Spaces","url":"not a url at all"},
        {"type":"folder","name":"Mixed","children":[{"type":"url","name":"Lost","url":"https://lost.example/"}, 7]},
        {"type":"folder","children":[{"type":"url","name":"Unnamed folder","url":"HTTPS://upper.example/?a|b"}]}
    ]}}})";
    const auto parsed = ChromiumBookmarks::parse(bytes, BookmarkBrowser::chrome);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1);
    EXPECT_EQ(parsed->first().title, QStringLiteral("Unnamed folder"));
    EXPECT_EQ(parsed->first().folder, QString());
}

TEST(ChromiumBookmarks, IgnoresNodesMoreThan63LevelsBelowARoot)
{
    EXPECT_EQ(ChromiumBookmarks::parse(nestedChromiumFile(62), BookmarkBrowser::chrome)->size(), 1);
    EXPECT_EQ(ChromiumBookmarks::parse(nestedChromiumFile(63), BookmarkBrowser::chrome)->size(), 1);
    EXPECT_EQ(ChromiumBookmarks::parse(nestedChromiumFile(64), BookmarkBrowser::chrome)->size(), 0);
}

TEST(SafariBookmarks, ReadsFavouritesAndMenuButNotTheReadingList)
{
    const QByteArray xml = bookmarkFixture(QStringLiteral("Bookmarks.plist"));
    const auto bookmark = [](const QString& title, const char* url, const QString& folder) {
        return Bookmark{title, QUrl(QString::fromLatin1(url)), folder, BookmarkBrowser::safari};
    };
    const QList<Bookmark> expected{
        bookmark(QStringLiteral("Example"), "https://example.com/", QStringLiteral("Favourites")),
        bookmark(QString(), "http://intranet.example/wiki", QStringLiteral("Work")),
        bookmark(QStringLiteral("Files"), "ftp://files.example.org/pub", QStringLiteral("Bookmarks Menu")),
    };
    const auto fromXml = SafariBookmarks::parse(xml);
    ASSERT_TRUE(fromXml) << fromXml.error().toStdString();
    EXPECT_EQ(*fromXml, expected);

    // The same list in the binary form Safari writes.
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &binary, &length);
    const auto fromBinary = SafariBookmarks::parse(QByteArray(binary, qsizetype(length)));
    plist_to_bin_free(binary);
    plist_free(root);
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromBinary, expected);
}

TEST(SafariBookmarks, RefusesWhatIsNotABookmarksFile)
{
    const QByteArray array = R"(<?xml version="1.0"?><plist version="1.0"><array><string>x</string></array></plist>)";
    EXPECT_EQ(SafariBookmarks::parse(array).error(), QStringLiteral("Not a Safari bookmarks file"));
    // The last is a binary list whose UTF-16 key holds U+0000, on which the
    // library aborts: it must never see it.
    const QByteArray nulInUtf16 = QByteArray::fromHex(
        "62706c6973743030d101025161610000080b0d0000000000000101000000000000000300000000000000000000000000000010");
    for (const QByteArray& bytes : {QByteArray("hello"), QByteArray(), QByteArray("<plist>\0</plist>", 17), nulInUtf16})
        EXPECT_EQ(SafariBookmarks::parse(bytes).error(), QStringLiteral("The file is not a property list."));
}
