#include "Features/Palette/Rows/Files/SelectionRows.h"

#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Palette/Engine/SelectionReader.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeAccessibleSelection.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/VirtualDisplay.h"
#include "Shell/Contributions.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <future>

using Features::Palette::FileVerbs;
using Features::Palette::SelectionRows;
using Kind = Shell::SelectionOutcome::Kind;

namespace {

// Two rewrites in the clipboard's manner: JSON laid out, and upper case.
QList<SelectionRows::Transform> standInTransforms()
{
    return {
        {"formatJSON", "Format JSON",
         [](const QString& text) -> std::optional<QString> {
             const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
             if (document.isNull())
                 return std::nullopt;
             return QString::fromUtf8(document.toJson(QJsonDocument::Indented)).trimmed();
         }},
        {"uppercase", "Uppercase",
         [](const QString& text) -> std::optional<QString> {
             return text.toUpper() == text ? std::nullopt : std::optional(text.toUpper());
         }},
    };
}

// Drops utm_ parameters, as the clipboard's cleaner does.
std::optional<QString> standInCleaner(const QString& link)
{
    QUrl url(link);
    QUrlQuery query(url);
    bool removed = false;
    for (const auto& [key, value] : query.queryItems())
        if (key.startsWith(u"utm_")) {
            query.removeAllQueryItems(key);
            removed = true;
        }
    if (!removed)
        return std::nullopt;
    url.setQuery(query);
    return url.toString();
}

// Selection rows over recording actions, stand-in transforms and link
// cleaner, and a dictionary that knows "colour" and suggests for "colr".
struct SelectionDesk {
    QStringList done;
    QString defaultSearch = QStringLiteral("google");
    Platform::Fake::FakePasteboard pasteboard;
    Shell::Contributions contributions;
    std::unique_ptr<FileVerbs> madeVerbs = std::make_unique<FileVerbs>(
        FileVerbs::Actions{
            .open = [this](const QString& path) { done.append("open " + path); },
            .reveal = [this](const QString& path) { done.append("reveal " + path); },
            .quickLook = [this](const QString& path) { done.append("look " + path); },
            .openWith = [this](const QString& path) { done.append("with " + path); },
        },
        FileVerbs::FileWork{
            .moveTo = [this](const QStringList& paths) { done.append("move " + paths.join(',')); },
            .copyTo = [this](const QStringList& paths) { done.append("copy " + paths.join(',')); },
            .share = [this](const QStringList& paths) { done.append("share " + paths.join(',')); },
            .compress = [this](const QStringList& paths) { done.append("zip " + paths.join(',')); },
            .getInfo = [this](const QStringList& paths) { done.append("info " + paths.join(',')); },
        },
        pasteboard, contributions);
    FileVerbs& verbs = *madeVerbs;
    SelectionRows rows{SelectionRows::Collaborators{
        .fileVerbs = verbs,
        .clipboard = Features::Palette::RowClipboard(pasteboard),
        .webSearches = [] {
            return QList<Core::WebSearch>{
                {"duckduckgo", "DuckDuckGo", "ddg", "https://duckduckgo.com/?q={query}"},
                {"google", "Google", "g", "https://www.google.com/search?q={query}"},
                {"wikipedia", "Wikipedia", "wiki", "https://en.wikipedia.org/wiki/Special:Search?search={query}"},
            };
        },
        .defaultSearchID = [this] { return defaultSearch; },
        .definition = [](const QString& word) -> std::optional<QString> {
            if (word == u"colour")
                return QStringLiteral("the property\nof light");
            return std::nullopt;
        },
        .corrections = [](const QString& word) -> std::optional<QStringList> {
            if (word == u"colr")
                return QStringList{"color", "colour", "col", "cola"};
            return std::nullopt;
        },
        .openLink = [this](const QUrl& link) { done.append("link " + link.toString(QUrl::FullyEncoded)); },
        .openAddress = [this](const QString& address) {
            done.append("address " + address);
            return true;
        },
        .largeType = [this](const QString& text) { done.append("large " + text); },
        .saveAsSnippet = [this](const QString& text) { done.append("snippet " + text); },
        .cleanLink = standInCleaner,
        .transforms = [] { return standInTransforms(); },
        .offerAccessibility = [this] { done.append("offer"); },
        .openPermissions = [this] { done.append("permissions"); },
    }};

    SelectionDesk() { verbs.contribute(contributions); }

    QList<Shell::Action> of(const Shell::SelectionTarget& target, std::optional<QString> app = QStringLiteral("Editor"))
    {
        return rows.selectionRows(Shell::SelectionOutcome::found(target), app);
    }
    static QStringList ids(const QList<Shell::Action>& list)
    {
        QStringList result;
        for (const Shell::Action& row : list)
            result.append(row.id());
        return result;
    }
    static const Shell::Action* find(const QList<Shell::Action>& list, const QString& id)
    {
        for (const Shell::Action& row : list)
            if (row.id() == id)
                return &row;
        return nullptr;
    }
};

bool foundBy(const Shell::Action& row, const QString& query)
{
    return Features::Palette::ActionMatcher::score(row, Features::Palette::ActionMatcher::terms(query)).has_value();
}

} // namespace

TEST(SelectionRows, OutcomesWithoutASelectionGiveNoticeRows)
{
    SelectionDesk desk;
    const auto nothing = desk.rows.selectionRows(Shell::SelectionOutcome::of(Kind::nothingSelected), std::nullopt);
    ASSERT_EQ(nothing.size(), 1);
    EXPECT_EQ(nothing.first().title(), QStringLiteral("Nothing selected that the app in front shares"));
    EXPECT_EQ(nothing.first().requirement(), QStringLiteral("Nothing to act on"));
    const auto named = desk.rows.selectionRows(Shell::SelectionOutcome::of(Kind::nothingSelected), QStringLiteral("\"Mail\""));
    EXPECT_EQ(named.first().title(), QStringLiteral("Nothing selected that \"Mail\" shares"));

    const auto failed = desk.rows.selectionRows(Shell::SelectionOutcome::failed(QStringLiteral("No answer")), QStringLiteral("X"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().id(), QStringLiteral("selection.failed"));
    EXPECT_EQ(failed.first().subtitle(), QStringLiteral("No answer"));
    EXPECT_EQ(failed.first().requirement(), QStringLiteral("No answer"));

    const auto access = desk.rows.selectionRows(Shell::SelectionOutcome::of(Kind::needsAccessibility), std::nullopt);
    EXPECT_EQ(SelectionDesk::ids(access),
              (QStringList{"selection.accessibility", "selection.accessibility.settings"}));
    access.at(0).run()();
    access.at(1).run()();
    EXPECT_EQ(desk.done, (QStringList{"offer", "permissions"}));
}

TEST(SelectionRows, ATextGivesCopyLargeTypeSnippetWebDigestsAndTransformsInOrder)
{
    SelectionDesk desk;
    const auto rows = desk.of(Shell::SelectionTarget::ofText(QStringLiteral("  hello world\n\nagain  \n")));
    const QStringList ids = SelectionDesk::ids(rows);
    ASSERT_GE(ids.size(), 9);
    EXPECT_EQ(ids.mid(0, 9), (QStringList{"selection.text.copy", "selection.text.largeType", "selection.text.snippet",
                                          "selection.web.google", "selection.web.duckduckgo", "selection.web.wikipedia",
                                          "selection.hash.sha256", "selection.hash.sha1", "selection.hash.md5"}));
    rows.first().run()();
    EXPECT_EQ(desk.pasteboard.text(), QStringLiteral("hello world\n\nagain"));

    // The default search first and not search-only; the lines joined for the query.
    const Shell::Action& google = rows.at(3);
    EXPECT_FALSE(google.isSearchOnly());
    EXPECT_TRUE(rows.at(4).isSearchOnly());
    google.run()();
    EXPECT_EQ(desk.done.last(), QStringLiteral("link https://www.google.com/search?q=hello%20world%20again"));

    const QByteArray bytes = QStringLiteral("hello world\n\nagain").toUtf8();
    EXPECT_EQ(rows.at(6).title(),
              QStringLiteral("SHA-256  ") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(rows.at(8).isSearchOnly());
    EXPECT_TRUE(foundBy(rows.at(8), QStringLiteral("md5")));
    // No digits, letters only: no dictionary rows for two words.
    EXPECT_EQ(ids.filter(QStringLiteral("selection.define")), QStringList{});
    const QStringList transforms = ids.filter(QStringLiteral("selection.transform."));
    EXPECT_TRUE(transforms.contains(QStringLiteral("selection.transform.uppercase")));
    EXPECT_FALSE(transforms.contains(QStringLiteral("selection.transform.formatJSON")));
    for (const Shell::Action& row : rows)
        EXPECT_FALSE(row.remembers()) << row.id().toStdString();

    desk.defaultSearch = QStringLiteral("wikipedia");
    EXPECT_EQ(desk.of(Shell::SelectionTarget::ofText(QStringLiteral("x"))).at(3).id(),
              QStringLiteral("selection.web.wikipedia"));
}

// A long selection's digests, rewrites and search addresses are worked out
// side by side; each row must still show what the text gives.
TEST(SelectionRows, ALongTextsRowsCarryItsWholeResults)
{
    SelectionDesk desk;
    QString text;
    for (int line = 0; line < 400; ++line)
        text += QStringLiteral("line %1 of naïve text\n\n").arg(line);
    text = text.trimmed();
    const auto rows = desk.of(Shell::SelectionTarget::ofText(text));

    const Shell::Action* upper = SelectionDesk::find(rows, QStringLiteral("selection.transform.uppercase"));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->largeText(), text.toUpper());
    EXPECT_EQ(upper->subtitle(), SelectionRows::joinedLines(text.toUpper()).left(120));
    upper->run()();
    EXPECT_EQ(desk.pasteboard.text(), text.toUpper());

    const QByteArray bytes = text.toUtf8();
    const Shell::Action* md5 = SelectionDesk::find(rows, QStringLiteral("selection.hash.md5"));
    ASSERT_NE(md5, nullptr);
    EXPECT_EQ(md5->title(), QStringLiteral("MD5  ") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));

    // The query is the first 500 characters of the joined lines.
    const Shell::Action* google = SelectionDesk::find(rows, QStringLiteral("selection.web.google"));
    ASSERT_NE(google, nullptr);
    google->run()();
    const Core::WebSearch search{"google", "Google", "g", "https://www.google.com/search?q={query}"};
    const std::optional<QUrl> link = search.url(SelectionRows::joinedLines(text).left(500));
    ASSERT_TRUE(link);
    EXPECT_EQ(desk.done.last(), QStringLiteral("link ") + link->toString(QUrl::FullyEncoded));
}

TEST(SelectionRows, JsonGetsItsTransformsAndDevReadingsComeBeforeDigests)
{
    SelectionDesk desk;
    const auto json = desk.of(Shell::SelectionTarget::ofText(QStringLiteral("{\"a\": [1, 2]}")));
    const Shell::Action* format = SelectionDesk::find(json, QStringLiteral("selection.transform.formatJSON"));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->title(), QStringLiteral("Format JSON and copy"));
    EXPECT_EQ(format->largeText(), QStringLiteral("{\n    \"a\": [\n        1,\n        2\n    ]\n}"));
    // The subtitle joins the result's lines.
    EXPECT_EQ(format->subtitle(), QStringLiteral("{     \"a\": [         1,         2     ] }"));

    const auto colour = SelectionDesk::ids(desk.of(Shell::SelectionTarget::ofText(QStringLiteral("#ff8800"))));
    const qsizetype sha = colour.indexOf(QStringLiteral("selection.hash.sha256"));
    ASSERT_GT(sha, 0);
    EXPECT_TRUE(colour.at(sha - 1).startsWith(QStringLiteral("dev."))) << colour.at(sha - 1).toStdString();
}

TEST(SelectionRows, LinkRowsWithAndWithoutTracking)
{
    SelectionDesk desk;
    const QString tracked = QStringLiteral("https://example.com/?utm_source=x&id=4");
    const auto rows = desk.of(Shell::SelectionTarget::ofLink(QUrl(tracked), tracked));
    EXPECT_EQ(SelectionDesk::ids(rows).mid(0, 3),
              (QStringList{"selection.link.open", "selection.link.copy", "selection.link.clean"}));
    EXPECT_EQ(rows.at(2).requirement(), std::nullopt);
    rows.at(2).run()();
    EXPECT_EQ(desk.pasteboard.text(), QStringLiteral("https://example.com/?id=4"));
    rows.at(0).run()();
    EXPECT_EQ(desk.done.last(), QStringLiteral("link ") + tracked);
    // ":" and "/" fail the dictionary gate.
    EXPECT_EQ(SelectionDesk::find(rows, QStringLiteral("selection.define")), nullptr);

    const auto plain = desk.of(Shell::SelectionTarget::ofLink(QUrl(QStringLiteral("https://example.com/a")),
                                                              QStringLiteral("example.com/a")));
    EXPECT_EQ(plain.at(2).requirement(), QStringLiteral("Nothing to remove"));
    plain.at(1).run()();
    EXPECT_EQ(desk.pasteboard.text(), QStringLiteral("example.com/a")); // as selected

    // Only a web link with a host is opened.
    const auto file = desk.of(Shell::SelectionTarget::ofLink(QUrl(QStringLiteral("file:///etc/passwd")),
                                                             QStringLiteral("file:///etc/passwd")));
    const qsizetype before = desk.done.size();
    file.at(0).run()();
    EXPECT_EQ(desk.done.size(), before);
}

// What another program holds in PRIMARY, read over X as the shortcut does
// for an app that is not on the accessibility bus.
TEST(SelectionRows, ALinkInThePrimarySelectionOfTheDisplayGivesTheLinkRows)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    ClipboardOwnerClient owner(display.name(), "PRIMARY");
    owner.copy("https://example.com/?utm_source=x", false);

    Platform::Linux::LinuxPasteboard primary(3000, Platform::Linux::LinuxPasteboard::Source::primarySelection,
                                             display.name());
    Platform::Fake::FakeAccessibleSelection accessible;
    accessible.reading = {Platform::AccessibleSelectionReading::Kind::notExposed, {}};
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeFileManager fileManager;
    Features::Palette::SelectionReader reader(accessible, primary, secureInput, fileManager);
    // The owner answers while the reader waits for it, as another program would.
    std::future<Shell::SelectionOutcome> reading =
        std::async(std::launch::async, [&reader] { return reader.read(7, false); });
    while (reading.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        owner.serve();
    const Shell::SelectionOutcome outcome = reading.get();

    ASSERT_EQ(outcome.kind, Kind::found);
    ASSERT_TRUE(outcome.target);
    EXPECT_EQ(outcome.target->kind, Shell::SelectionTarget::Kind::link);
    SelectionDesk desk;
    const auto rows = desk.rows.selectionRows(outcome, std::nullopt);
    EXPECT_EQ(SelectionDesk::ids(rows).mid(0, 3),
              (QStringList{"selection.link.open", "selection.link.copy", "selection.link.clean"}));
    EXPECT_EQ(rows.at(2).subtitle(), QStringLiteral("https://example.com/"));
    EXPECT_EQ(rows.at(2).requirement(), std::nullopt);
}

TEST(SelectionRows, TheDictionaryGate)
{
    const std::pair<const char*, bool> cases[] = {
        {"well-known", true}, {"o'clock", true}, {"colour", true}, {"two words", false}, {"abc1", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true}, {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"", false}, {"Éclair", true}, {"a:b", false},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(SelectionRows::isWord(QString::fromUtf8(text)), passes) << text;

    SelectionDesk desk;
    const auto defined = desk.of(Shell::SelectionTarget::ofText(QStringLiteral("colour")));
    const Shell::Action* define = SelectionDesk::find(defined, QStringLiteral("selection.define"));
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->subtitle(), QStringLiteral("the property of light"));
    define->run()();
    EXPECT_EQ(desk.done.last(), QStringLiteral("address dict://colour"));

    const QStringList spelled = SelectionDesk::ids(desk.of(Shell::SelectionTarget::ofText(QStringLiteral("colr"))));
    EXPECT_EQ(spelled.filter(QStringLiteral("selection.spell.")),
              (QStringList{"selection.spell.0", "selection.spell.1", "selection.spell.2"}));
}

TEST(SelectionRows, OneOrThreeFilesGiveEveryVerbAsARow)
{
    SelectionDesk desk;
    // Other features' verbs go at their slots, whatever order they came in.
    desk.contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::terminal, [&desk](const QStringList& paths) {
            return QList<Shell::ActionAlternate>{{"Open in Terminal", "terminal", [&desk, paths] {
                                                      desk.done.append("terminal " + paths.join(','));
                                                  }}};
        }});
    desk.contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::shelf, [&desk](const QStringList& paths) {
            return QList<Shell::ActionAlternate>{{"Add to Shelf", "tray.and.arrow.down", [&desk, paths] {
                                                      desk.done.append("shelf " + paths.join(','));
                                                  }}};
        }});
    const auto one = desk.of(Shell::SelectionTarget::ofFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/it's here/Report.pdf"))}));
    QStringList titles;
    for (const Shell::Action& row : one)
        titles.append(row.title());
    EXPECT_EQ(titles, (QStringList{"Open", "Reveal in the file manager", "Preview", "Open With…", "Copy Path", "Copy File",
                                   "Add to Shelf", "Open in Terminal", "Move To…", "Copy To…", "Share…",
                                   QStringLiteral("Compress \u201CReport.pdf\u201D"), "Get Info"}));
    EXPECT_EQ(one.at(4).id(), QStringLiteral("selection.file.copypath"));
    EXPECT_EQ(one.at(3).id(), QStringLiteral("selection.file.openwith"));
    for (const Shell::Action& row : one) {
        EXPECT_EQ(row.previewURL(), QUrl::fromLocalFile(QStringLiteral("/tmp/it's here/Report.pdf")));
        EXPECT_TRUE(foundBy(row, QStringLiteral("file"))) << row.title().toStdString();
    }
    one.at(7).run()();
    EXPECT_EQ(desk.done.last(), QStringLiteral("terminal /tmp/it's here/Report.pdf")) << "a verb runs on its own paths";

    const QStringList paths{"/a/one.txt", "/b/two.txt", "/c/three.txt"};
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    const auto three = desk.of(Shell::SelectionTarget::ofFiles(urls));
    ASSERT_EQ(three.size(), 13);
    EXPECT_EQ(three.at(2).title(), QStringLiteral("Preview the First"));
    EXPECT_EQ(three.at(4).id(), QStringLiteral("selection.file.copypaths"));
    EXPECT_EQ(three.at(5).title(), QStringLiteral("Copy Files"));
    EXPECT_EQ(three.at(11).title(), QStringLiteral("Compress 3 items"));
    three.at(4).run()();
    EXPECT_EQ(desk.pasteboard.text(), paths.join(u'\n'));
    three.at(11).run()();
    EXPECT_EQ(desk.done.last(), "zip " + paths.join(','));

    const std::pair<const char*, const char*> lookups[] = {
        {"airdrop", "Share…"}, {"mv", "Move To…"}, {"duplicate", "Copy To…"}, {"inspector", "Get Info"}, {"zip", "Compress 3 items"}};
    for (const auto& [word, title] : lookups) {
        QStringList found;
        for (const Shell::Action& row : three)
            if (foundBy(row, QString::fromUtf8(word)))
                found.append(row.title());
        EXPECT_TRUE(found.contains(QString::fromUtf8(title))) << word << ": " << found.join(", ").toStdString();
    }
}
