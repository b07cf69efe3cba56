#include "Features/Palette/Rows/Web/BookmarkRows.h"

#include "Features/Palette/Rows/Web/BookmarkPaletteSource.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Sources/Bookmark.h"
#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Core::BookmarkBrowser;
using Shell::Action;
using Shell::ActionAlternate;
using Features::Palette::Bookmark;
using Features::Palette::BookmarkPaletteSource;
using Features::Palette::BookmarkRows;

namespace {

Bookmark bookmarkAt(const char* address, const QString& title = {}, std::optional<QString> folder = std::nullopt,
                    BookmarkBrowser browser = BookmarkBrowser::chrome)
{
    return Bookmark{title, QUrl(QString::fromUtf8(address)), std::move(folder), browser};
}

// What the rows asked for, one line each.
struct BookmarkEffectLog {
    QStringList done;
    BookmarkRows::Effects effects()
    {
        return {
            .openIn = [this](const QString& entry, const QUrl& url) { done.append("open " + url.toString() + " in " + entry); },
            .openInDefaultBrowser = [this](const QUrl& url) { done.append("open " + url.toString()); },
            .reveal = [this](const QString& path) { done.append("reveal " + path); },
            .copy = [this](const QString& text) { done.append("copy " + text); },
        };
    }
};

QStringList verbTitles(const Action& row)
{
    QStringList titles;
    for (const ActionAlternate& verb : row.more())
        titles.append(verb.title);
    return titles;
}

} // namespace

TEST(BookmarkRows, TitleSubtitleAndSearchTextComeFromTheTitleOrTheHost)
{
    struct Case {
        Bookmark bookmark;
        QString id;
        QString title;
        QString subtitle;
        QString markdown;
    };
    const Case cases[] = {
        {bookmarkAt("https://WWW.Example.com/a?b=1", {}, QStringLiteral("Work")),
         QStringLiteral("bookmark.chrome.https://www.example.com/a?b=1"), QStringLiteral("example.com"),
         QStringLiteral("example.com   Chrome, Work"), QStringLiteral("[example.com](https://www.example.com/a?b=1)")},
        {bookmarkAt("http://news.example.org/", QStringLiteral("News"), std::nullopt, BookmarkBrowser::firefox),
         QStringLiteral("bookmark.firefox.http://news.example.org/"), QStringLiteral("News"),
         QStringLiteral("news.example.org   Firefox"), QStringLiteral("[News](http://news.example.org/)")},
        {bookmarkAt("https://wwwhat.example/", {}), QStringLiteral("bookmark.chrome.https://wwwhat.example/"),
         QStringLiteral("wwwhat.example"), QStringLiteral("wwwhat.example   Chrome"),
         QStringLiteral("[wwwhat.example](https://wwwhat.example/)")},
        {bookmarkAt("file:///home/ann/notes.txt", {}), QStringLiteral("bookmark.chrome.file:///home/ann/notes.txt"),
         QStringLiteral("file:///home/ann/notes.txt"), QStringLiteral("file:///home/ann/notes.txt   Chrome"),
         QStringLiteral("[file:///home/ann/notes.txt](file:///home/ann/notes.txt)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const Action row = BookmarkRows::row(c.bookmark, std::nullopt, {});
        EXPECT_EQ(row.id(), c.id);
        EXPECT_EQ(row.title(), c.title);
        EXPECT_EQ(row.subtitle(), c.subtitle);
        EXPECT_EQ(row.keywords(), QStringList{BookmarkRows::hostText(c.bookmark.url)});
        EXPECT_EQ(BookmarkRows::markdown(c.bookmark), c.markdown);
        EXPECT_EQ(row.group(), QStringLiteral("Bookmarks"));
        EXPECT_TRUE(row.isSearchOnly());
        EXPECT_FALSE(row.remembers() || row.matchesScatteredLetters());
        EXPECT_EQ(row.scoreOffset(), -10);
    }
}

TEST(BookmarkRows, OnlyWebAddressesOpenAFileIsRevealedAndAnythingElseIsCopied)
{
    struct Case {
        Bookmark bookmark;
        std::optional<QString> entry;
        QString done;
        QStringList verbs;
    };
    const QString chromeEntry = QStringLiteral("/usr/share/applications/google-chrome.desktop");
    const QStringList copyVerbs{QStringLiteral("Copy the Link"), QStringLiteral("Copy as Markdown")};
    const Case cases[] = {
        {bookmarkAt("https://example.com/a;b"), chromeEntry, "open https://example.com/a;b in " + chromeEntry,
         QStringList{QStringLiteral("Open in Chrome"), QStringLiteral("Open in the Default Browser")} + copyVerbs},
        {bookmarkAt("http://example.com/"), std::nullopt, QStringLiteral("open http://example.com/"),
         QStringList{QStringLiteral("Open in Chrome"), QStringLiteral("Open in the Default Browser")} + copyVerbs},
        {bookmarkAt("file:///home/ann/run.sh"), chromeEntry, QStringLiteral("reveal /home/ann/run.sh"), copyVerbs},
        {bookmarkAt("ftp://files.example.com/x"), chromeEntry, QStringLiteral("copy ftp://files.example.com/x"), copyVerbs},
        {bookmarkAt("javascript:alert(1)"), chromeEntry, QStringLiteral("copy javascript:alert(1)"), copyVerbs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done.toStdString());
        BookmarkEffectLog log;
        const Action row = BookmarkRows::row(c.bookmark, c.entry, log.effects());
        row.run()();
        EXPECT_EQ(log.done, QStringList{c.done});
        EXPECT_EQ(verbTitles(row), c.verbs);
        EXPECT_EQ(row.iconPath(), c.entry);
        log.done.clear();
        row.alternate()->run();
        EXPECT_EQ(log.done, QStringList{"copy " + c.bookmark.url.toString(QUrl::FullyEncoded)});
    }
}

namespace {

// The palette's catalogue and model with the bookmark rows over a refresh
// that answers when the test says.
struct BookmarkOpenings {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore history{defaults};
    Features::Palette::CommandPaletteModel model{history};
    QList<BookmarkPaletteSource::Completion> pending;
    int refreshes = 0;
    int entryLookups = 0;
    BookmarkPaletteSource source{[this](const QSet<BookmarkBrowser>&,
                                        BookmarkPaletteSource::Completion completion) {
                                     ++refreshes;
                                     pending.append(std::move(completion));
                                 },
                                 defaults,
                                 [this](BookmarkBrowser) -> std::optional<QString> {
                                     ++entryLookups;
                                     return std::nullopt;
                                 },
                                 {}};
    Features::Palette::ActionCatalogue catalogue;

    BookmarkOpenings() { catalogue.add(source); }
    void open()
    {
        model.reload({});
        catalogue.loadLateRows({model.openGeneration()}, model);
    }
};

} // namespace

TEST(BookmarkPaletteSource, AsksNothingWhenEveryBrowserIsSwitchedOff)
{
    BookmarkOpenings palette;
    QSet<BookmarkBrowser> all;
    for (BookmarkBrowser browser : Core::allCases<BookmarkBrowser>())
        all.insert(browser);
    palette.defaults.rules().write(Features::Palette::PaletteSettings::disabledBookmarkBrowsers, all);
    palette.open();
    EXPECT_EQ(palette.refreshes, 0);
    palette.defaults.rules().write(Features::Palette::PaletteSettings::disabledBookmarkBrowsers, {BookmarkBrowser::safari});
    palette.open();
    EXPECT_EQ(palette.refreshes, 1);
}

TEST(BookmarkPaletteSource, ALateAnswerIsDroppedButItsRowsAreKeptForTheNextOpening)
{
    BookmarkOpenings palette;
    const QList<Bookmark> list{bookmarkAt("https://a.example/", QStringLiteral("A")),
                               bookmarkAt("https://b.example/", QStringLiteral("B"), std::nullopt,
                                          BookmarkBrowser::firefox)};
    palette.open();
    palette.open();
    ASSERT_EQ(palette.pending.size(), 2);

    palette.pending.at(0)(list);
    EXPECT_TRUE(palette.model.actions().isEmpty());
    EXPECT_EQ(palette.source.keptRows(), BookmarkRows::rows(list, {}, {}));
    EXPECT_EQ(palette.entryLookups, 2);

    // The same list again: the kept rows, not a new build.
    palette.pending.at(1)(list);
    EXPECT_EQ(palette.model.actions(), palette.source.keptRows());
    EXPECT_EQ(palette.entryLookups, 2);

    palette.open();
    palette.pending.at(2)({list.first()});
    EXPECT_EQ(palette.model.actions(), BookmarkRows::rows({list.first()}, {}, {}));
    EXPECT_EQ(palette.entryLookups, 3);
}
