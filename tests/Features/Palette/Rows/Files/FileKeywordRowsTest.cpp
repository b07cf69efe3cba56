#include "Features/Palette/Rows/Files/FileKeywordRows.h"

#include "Features/Palette/Rows/Files/FileKeywordPaletteSource.h"
#include "Features/Palette/Sources/FileKeyword.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::FileKeyword;
using Features::Palette::FileKeywordPaletteSource;
using Features::Palette::FileKeywordRows;
using Result = Features::Palette::FileKeywordSearch::Result;

namespace {

const QString keywordRowsHome = QStringLiteral("/home/ann");

QList<QUrl> filesAt(const QStringList& paths)
{
    QList<QUrl> files;
    for (const QString& path : paths)
        files.append(QUrl::fromLocalFile(path));
    return files;
}

// Rows of "file" rows as the file family would make them, by path.
QList<Action> plainFileRows(const QList<QUrl>& files)
{
    QList<Action> rows;
    for (const QUrl& file : files)
        rows.append(Action({.id = QStringLiteral("file.") + file.toLocalFile(), .title = file.fileName(), .symbol = "doc", .group = "Files"}));
    return rows;
}

QStringList rowLines(const QList<Action>& rows)
{
    QStringList lines;
    for (const Action& row : rows)
        lines.append(row.id() + u'|' + row.title() + u'|' + row.subtitle().value_or(QString())
                     + (row.requirement() ? u'!' + *row.requirement() : QString()));
    return lines;
}

} // namespace

TEST(FileKeywordRows, TurnEachAnswerIntoItsRows)
{
    const FileKeywordRows::Hooks hooks{.fileRows = plainFileRows};
    const QList<QUrl> found = filesAt({keywordRowsHome + QStringLiteral("/Documents/report.pdf"),
                                       QStringLiteral("/srv/share/report.txt"), keywordRowsHome + QStringLiteral("/top.md")});
    struct Case {
        const char* query;
        Result result;
        QStringList rows;
    };
    const Case cases[] = {
        {"tags", Result{Result::Kind::tags, {}, {{QStringLiteral("Work"), 3}, {QStringLiteral("Red"), 1}}},
         {QStringLiteral("tags.Work|Work|3 files   Return lists them"), QStringLiteral("tags.Red|Red|1 file   Return lists them")}},
        {"tags", Result{Result::Kind::tags, {}, {}},
         {QStringLiteral("tags.none|No file in your home folder has a file tag|!Nothing tagged")}},
        {"find report", Result{Result::Kind::files, found, {}},
         {QStringLiteral("find.%1/Documents/report.pdf|report.pdf|~/Documents   Return reveals it").arg(keywordRowsHome),
          QStringLiteral("find./srv/share/report.txt|report.txt|/srv/share   Return reveals it"),
          QStringLiteral("find.%1/top.md|top.md|~   Return reveals it").arg(keywordRowsHome)}},
        {"open report", Result{Result::Kind::files, found.mid(0, 1), {}},
         {QStringLiteral("file.%1/Documents/report.pdf|report.pdf|").arg(keywordRowsHome)}},
        {"tag Work", Result{Result::Kind::files, found.mid(1, 1), {}}, {QStringLiteral("file./srv/share/report.txt|report.txt|")}},
        {"find nothing", Result{Result::Kind::files, {}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::optional<FileKeyword> keyword = FileKeyword::parse(QString::fromUtf8(c.query));
        ASSERT_TRUE(keyword);
        EXPECT_EQ(rowLines(FileKeywordRows::rows(c.result, *keyword, keywordRowsHome, hooks)), c.rows);
    }
}

TEST(FileKeywordRows, ATagKeepsThePaletteOpenAndListsItsFilesAFoundFileIsRevealed)
{
    QStringList done;
    const FileKeywordRows::Hooks hooks{
        .fileRows = {},
        .fileVerbs = {},
        .open = [&done](const QString& path) { done.append("open " + path); },
        .reveal = [&done](const QString& path) { done.append("reveal " + path); },
        .setQuery = [&done](const QString& query) { done.append("query " + query); },
    };
    const Action tag = FileKeywordRows::tagRow({QStringLiteral("Work"), 2}, hooks);
    EXPECT_TRUE(tag.keepsPaletteOpen());
    EXPECT_FALSE(tag.remembers());
    EXPECT_EQ(tag.completion(), QStringLiteral("tags Work"));
    tag.run()();
    // The query changes once the palette has finished with the row.
    EXPECT_TRUE(done.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(done, QStringList{QStringLiteral("query tags Work")});

    done.clear();
    const Action found = FileKeywordRows::findRow(QUrl::fromLocalFile(QStringLiteral("/home/ann/a b.txt")), keywordRowsHome, hooks);
    found.run()();
    found.alternate()->run();
    EXPECT_EQ(done, (QStringList{QStringLiteral("reveal /home/ann/a b.txt"), QStringLiteral("open /home/ann/a b.txt")}));
    EXPECT_EQ(found.previewURL(), QUrl::fromLocalFile(QStringLiteral("/home/ann/a b.txt")));
    EXPECT_EQ(found.iconPath(), QStringLiteral("/home/ann/a b.txt"));
}

namespace {

// The two searches, recording what they were asked and answering at once.
struct SearchLog {
    QStringList asked;
    QList<QUrl> names;
    Result keywordAnswer;
    // What either search says when it could not look at the index.
    QString problem;
    FileKeywordPaletteSource::Searches searches()
    {
        return {
            .names =
                [this](const QString& term, int limit, FileKeywordPaletteSource::Files completion) {
                    asked.append(QStringLiteral("names %1 %2").arg(term).arg(limit));
                    completion(names);
                },
            .cancelNames = [this] { asked.append(QStringLiteral("cancel names")); },
            .keyword =
                [this](const FileKeyword& keyword, FileKeywordPaletteSource::Answer completion) {
                    asked.append(QStringLiteral("keyword ") + keyword.payload());
                    completion(keywordAnswer);
                },
            .cancelKeyword = [this] { asked.append(QStringLiteral("cancel keyword")); },
            .namesProblem = [this] { return problem; },
            .keywordProblem = [this] { return problem; },
        };
    }
};

} // namespace

TEST(FileKeywordPaletteSource, SendsKeywordsToTheKeywordSearchAndAnythingElseToTheNames)
{
    struct Case {
        const char* query;
        QStringList asked;
        bool blocksFallback;
    };
    const Case cases[] = {
        {"report", {QStringLiteral("names report 12")}, false},
        {"in x", {QStringLiteral("names in x 12")}, false},
        {"in budget", {QStringLiteral("cancel names"), QStringLiteral("keyword budget")}, true},
        {"  FIND report", {QStringLiteral("cancel names"), QStringLiteral("keyword report")}, true},
        {"tags", {QStringLiteral("cancel names"), QStringLiteral("keyword ")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        SearchLog log;
        FileKeywordPaletteSource source(log.searches(), keywordRowsHome, {.fileRows = plainFileRows});
        source.files(QString::fromUtf8(c.query), [](const QList<Action>&) {});
        EXPECT_EQ(log.asked, c.asked);
        EXPECT_EQ(source.blocksFallback(QString::fromUtf8(c.query)), c.blocksFallback);
    }
}

TEST(FileKeywordPaletteSource, ANameSearchGivesAtMostTwelveFileRows)
{
    SearchLog log;
    for (int i = 0; i < 20; ++i)
        log.names.append(QUrl::fromLocalFile(QStringLiteral("/home/ann/notes%1.txt").arg(i)));
    FileKeywordPaletteSource source(log.searches(), keywordRowsHome, {.fileRows = plainFileRows});
    QList<Action> delivered;
    source.files(QStringLiteral("notes"), [&delivered](const QList<Action>& rows) { delivered = rows; });
    EXPECT_EQ(delivered.size(), 12);
    source.cancelFiles();
    EXPECT_EQ(log.asked.mid(1), (QStringList{QStringLiteral("cancel names"), QStringLiteral("cancel keyword")}));

    // With no file rows to show them in, names are not searched at all.
    SearchLog idle;
    FileKeywordPaletteSource withoutFileRows(idle.searches(), keywordRowsHome, {});
    withoutFileRows.files(QStringLiteral("notes"), [](const QList<Action>&) {});
    EXPECT_TRUE(idle.asked.isEmpty());
}

// Without an index to search, the palette's file rows say so and what to do
// instead of nothing matching, whole; an index that answers with nothing gives
// no row, and a query that asks for no file (a sum, a unit, a word) none either.
TEST(FileKeywordPaletteSource, AnIndexThatCannotBeSearchedGivesOneRowSayingWhy)
{
    const QString sentence = QStringLiteral("There is no index of file names yet: run \u201Csudo updatedb\u201D.");
    SearchLog log;
    FileKeywordPaletteSource source(log.searches(), keywordRowsHome, {.fileRows = plainFileRows});
    const auto delivered = [&source](const char* query) {
        QList<Action> rows;
        source.files(QString::fromUtf8(query), [&rows](const QList<Action>& answer) { rows = answer; });
        return rows;
    };
    log.problem = sentence;
    for (const char* query : {"invoice", "2+2", "3.5 kg in lb", "12.5", "translate hello"})
        EXPECT_TRUE(delivered(query).isEmpty()) << query;
    for (const char* query : {"invoice.pdf", "my notes.txt", ".bashrc", "find invoice", "tags"}) {
        SCOPED_TRACE(query);
        log.problem = sentence;
        const QList<Action> rows = delivered(query);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().id(), QStringLiteral("files.noIndex"));
        EXPECT_EQ(rows.first().subtitle(), sentence);
        EXPECT_TRUE(rows.first().subtitleWraps()) << "the advice is read whole";
        EXPECT_TRUE(rows.first().requirement().has_value()) << "it runs nothing";

        log.problem.clear();
        const QList<Action> answered = delivered(query);
        EXPECT_TRUE(answered.isEmpty() || answered.first().id() != QStringLiteral("files.noIndex"));
    }
}
