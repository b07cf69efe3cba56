#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <sys/time.h>

using Core::BookmarkBrowser;
using Features::Palette::Bookmark;
using Features::Palette::BookmarkIndex;
using Features::Palette::BookmarkReadOutcome;

namespace {

QByteArray indexChromiumFile(const QStringList& urls)
{
    QByteArray children;
    for (const QString& url : urls)
        children += QByteArray(children.isEmpty() ? "" : ",") + R"({"type":"url","name":"B","url":")" + url.toUtf8() + R"("})";
    return R"({"roots":{"bookmark_bar":{"children":[)" + children + "]}}}";
}

// Moves a file's modification time, as a browser's next save would.
void touchBookmarks(const QString& path, int secondsLater)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    const timeval times[2] = {{status.st_atime, 0}, {status.st_mtime + secondsLater, 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
}

class BookmarkIndexTest : public testing::Test {
protected:
    BookmarkIndexTest()
    {
        home.write(QStringLiteral(".config/google-chrome/Default/Bookmarks"),
                   indexChromiumFile({QStringLiteral("https://chrome.example/")}));
        home.write(QStringLiteral(".config/microsoft-edge/Default/Bookmarks"),
                   indexChromiumFile({QStringLiteral("https://edge.example/"), QStringLiteral("https://chrome.example/")}));
        logs().clear();
    }

    // Refreshes and waits for the completion.
    QList<Bookmark> refreshed(const QSet<BookmarkBrowser>& browsers)
    {
        std::optional<QList<Bookmark>> received;
        index.refresh(browsers, [&](const QList<Bookmark>& bookmarks) { received = bookmarks; });
        EXPECT_TRUE(eventually([&] { return received.has_value(); }));
        return received.value_or(QList<Bookmark>());
    }

    static Platform::Fake::FakeLogSink& logs() { return Platform::Fake::FakeBackends::installed().fakeLogSink(); }

    FileTree home;
    qint64 now = 0;
    BookmarkIndex index{home.path(), home.path(), [this] { return now += 4; }};
};

} // namespace

TEST_F(BookmarkIndexTest, HandsBackBrowsersInTheirFixedOrderAndPublishesTheirOutcomes)
{
    const QList<Bookmark> bookmarks = refreshed({BookmarkBrowser::edge, BookmarkBrowser::chrome, BookmarkBrowser::safari});
    ASSERT_EQ(bookmarks.size(), 3);
    EXPECT_EQ(bookmarks[0].browser, BookmarkBrowser::chrome);
    EXPECT_EQ(bookmarks[1].url, QUrl(QStringLiteral("https://edge.example/")));
    EXPECT_EQ(bookmarks[2].url, QUrl(QStringLiteral("https://chrome.example/")));
    EXPECT_EQ(index.outcomes(),
              (QMap<BookmarkBrowser, BookmarkReadOutcome>{{BookmarkBrowser::chrome, BookmarkReadOutcome::read(1, 4)},
                                                          {BookmarkBrowser::edge, BookmarkReadOutcome::read(2, 4)},
                                                          {BookmarkBrowser::safari, BookmarkReadOutcome::notFound()}}));
    EXPECT_EQ(logs().messages(), (QStringList{QStringLiteral("Bookmarks from Chrome: 1 in 4 ms"),
                                              QStringLiteral("Bookmarks from Edge: 2 in 4 ms")}));
}

TEST_F(BookmarkIndexTest, AnUnchangedBrowserIsServedFromTheCacheUntilItsFileChanges)
{
    const QList<Bookmark> first = refreshed({BookmarkBrowser::chrome});
    logs().clear();
    const qint64 clockBefore = now;
    EXPECT_EQ(refreshed({BookmarkBrowser::chrome}), first);
    EXPECT_EQ(now, clockBefore) << "nothing was read again";
    EXPECT_EQ(index.outcomes().value(BookmarkBrowser::chrome), BookmarkReadOutcome::read(1, 4));
    EXPECT_TRUE(logs().messages().isEmpty());

    const QString file = home.filePath(QStringLiteral(".config/google-chrome/Default/Bookmarks"));
    home.write(QStringLiteral(".config/google-chrome/Default/Bookmarks"),
               indexChromiumFile({QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")}));
    touchBookmarks(file, 5);
    EXPECT_EQ(refreshed({BookmarkBrowser::chrome}).size(), 2);
}

TEST_F(BookmarkIndexTest, OnlyTheLatestOfQuickRefreshesCompletes)
{
    int firstCalls = 0;
    index.refresh({BookmarkBrowser::chrome}, [&](const QList<Bookmark>&) { ++firstCalls; });
    const QList<Bookmark> second = refreshed({BookmarkBrowser::edge});
    EXPECT_EQ(second.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(index.outcomes().keys(), QList<BookmarkBrowser>{BookmarkBrowser::edge});
    EXPECT_EQ(index.generation(), 2);
}

TEST_F(BookmarkIndexTest, ABrowserSwitchedOffKeepsItsCacheButLosesItsOutcome)
{
    refreshed({BookmarkBrowser::chrome, BookmarkBrowser::edge});
    EXPECT_TRUE(refreshed({}).isEmpty());
    EXPECT_TRUE(index.outcomes().isEmpty());
    EXPECT_EQ(index.cache().size(), 2);
    logs().clear();
    const qint64 clockBefore = now;
    EXPECT_EQ(refreshed({BookmarkBrowser::chrome}).size(), 1);
    EXPECT_EQ(now, clockBefore);
    EXPECT_TRUE(logs().messages().isEmpty());
}

TEST_F(BookmarkIndexTest, ABrowserWithoutFilesIsLookedForAgainAtEveryRefresh)
{
    refreshed({BookmarkBrowser::vivaldi});
    EXPECT_EQ(index.outcomes().value(BookmarkBrowser::vivaldi), BookmarkReadOutcome::notFound());
    home.write(QStringLiteral(".config/vivaldi/Default/Bookmarks"), indexChromiumFile({QStringLiteral("https://v.example/")}));
    EXPECT_EQ(refreshed({BookmarkBrowser::vivaldi}).size(), 1);
}
