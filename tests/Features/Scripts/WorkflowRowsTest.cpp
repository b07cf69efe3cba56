#include "Features/Scripts/WorkflowRows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Features::Scripts::ScriptFilterAction;
using Features::Scripts::ScriptFilterItem;
using Features::Scripts::ScriptFilterOutcome;
using Features::Scripts::ScriptFilterOutput;
using Features::Scripts::UserScript;
using Features::Scripts::WorkflowRows;

namespace {

UserScript listFilter(ScriptFilterAction action = {})
{
    UserScript script;
    script.path = QStringLiteral("/scripts/dirs.py");
    script.title = QStringLiteral("Folders");
    script.summary = QStringLiteral("Lists folders");
    script.isExecutable = true;
    script.isFilter = true;
    script.keyword = QStringLiteral("dirs");
    script.filterAction = action;
    return script;
}

UserScript plainScript(const QString& fileName)
{
    UserScript script;
    script.path = QStringLiteral("/scripts/") + fileName;
    script.title = fileName;
    script.isExecutable = true;
    return script;
}

// What the rows did when chosen.
struct Chosen {
    QStringList done;
    bool busy = false;
    QStringList drawn;
    WorkflowRows::Hooks hooks{
        .home = QStringLiteral("/home/p"),
        .fileExists = [](const QString& path) { return path == u"/home/p/report.pdf"; },
        .open = [this](const QUrl& url) { done.append("open " + url.toString()); },
        .copy = [this](const QString& text) { done.append("copy " + text); },
        .paste = [this](const QString& text) { done.append("paste " + text); },
        .run = [this](const UserScript& script, const QStringList& words) {
            done.append("run " + script.fileName() + " " + words.join(u','));
        },
        .runnerBusy = [this] { return busy; },
        .reveal = [this](const QString& path) { done.append("reveal " + path); },
        .createFilterExample = [] { return std::optional<QString>(); },
        .drawContents = [this](const QString& path) { drawn.append(path); },
    };
};

ScriptFilterOutcome listOf(QList<ScriptFilterItem> items)
{
    return {ScriptFilterOutput{std::move(items)}};
}

} // namespace

TEST(WorkflowRows, CatalogueRowsTypeTheKeywordOrSayWhyTheyCannot)
{
    Chosen chosen;
    UserScript noKeyword = listFilter();
    noKeyword.keyword.reset();
    noKeyword.summary.reset();
    UserScript badAction = listFilter();
    badAction.actionProblem = ScriptFilterAction::problem.toString();
    UserScript closed = listFilter();
    closed.isExecutable = false;
    const QList<Shell::Action> rows =
        WorkflowRows::catalogueRows({listFilter(), noKeyword, badAction, closed, plainScript("x.sh")}, chosen.hooks);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].subtitle(), u"Type dirs and a space. Lists folders");
    EXPECT_EQ(rows[0].fillsQuery(), u"dirs ");
    EXPECT_FALSE(rows[0].requirement());
    EXPECT_EQ(rows[1].subtitle(), u"");
    EXPECT_EQ(rows[1].requirement(), u"Needs a @keyword line");
    EXPECT_EQ(rows[2].requirement(), u"@action is open, copy, paste or run <script>");
    EXPECT_EQ(rows[3].requirement(), u"Not executable");
    EXPECT_EQ(rows[4].id(), u"scripts.newFilter");
    EXPECT_TRUE(rows[4].isSearchOnly());
}

TEST(WorkflowRows, ItemRowsCarryIdsVerbsCompletionsAndWhatChoosingDoes)
{
    Chosen chosen;
    ScriptFilterItem first{QStringLiteral("a"), QStringLiteral("First")};
    first.arguments = {"a", "b"};
    first.mods = {{"alt", {"x"}, std::nullopt, true},
                  {"cmd", {"y"}, QStringLiteral("Open in browser"), true},
                  {"ctrl", {"z"}, std::nullopt, false},
                  {"shift", {}, std::nullopt, true}}; // refused: nothing to paste
    ScriptFilterItem second{QStringLiteral("b"), QStringLiteral("Second")};
    second.copyText = QStringLiteral("copied");
    ScriptFilterItem invalid{std::nullopt, QStringLiteral("No folder matches")};
    invalid.isValid = false;
    invalid.autocomplete = QStringLiteral("foo");
    ScriptFilterItem plain{std::nullopt, QStringLiteral("Plain")};
    plain.isValid = false;

    const UserScript filter = listFilter({ScriptFilterAction::Kind::paste});
    const QList<Shell::Action> rows =
        WorkflowRows::filterRows(filter, listOf({first, second, invalid, plain}), "dirs q", {filter}, chosen.hooks);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].id(), u"filter.dirs.py.0.a");
    EXPECT_EQ(rows[1].id(), u"filter.dirs.py.1.b");
    EXPECT_EQ(rows[2].id(), u"filter.dirs.py.2.");
    EXPECT_TRUE(rows[0].needsFrontmostApp());
    EXPECT_EQ(rows[0].alternate()->title, u"Copy");
    EXPECT_EQ(rows[0].largeText(), u"a\nb");
    EXPECT_EQ(rows[1].requirement(), u"Nothing to paste");
    EXPECT_FALSE(rows[3].alternate());
    QStringList verbs;
    for (const Shell::ActionAlternate& verb : rows[0].more())
        verbs.append(verb.title);
    EXPECT_EQ(verbs, (QStringList{"With alt", "Open in browser"}));
    EXPECT_EQ(rows[2].fillsQuery(), u"dirs foo");
    EXPECT_FALSE(rows[2].requirement());
    EXPECT_EQ(rows[3].fillsQuery(), u"dirs q");

    rows[0].run()();
    rows[0].alternate()->run();
    rows[1].alternate()->run();
    rows[0].more()[1].run();
    rows[2].run()();
    EXPECT_EQ(chosen.done, (QStringList{"paste a\nb", "copy a\nb", "copy copied", "paste y"}));
}

TEST(WorkflowRows, RunActionsFindTheScriptOrSayWhyNot)
{
    Chosen chosen;
    const UserScript filter = listFilter({ScriptFilterAction::Kind::run, "tidy"});
    ScriptFilterItem item{std::nullopt, QStringLiteral("Tidy")};
    item.arguments = {"one"};
    UserScript closed = plainScript("tidy.sh");
    closed.isExecutable = false;
    struct Case {
        QList<UserScript> scripts;
        bool busy;
        std::optional<QString> requirement;
    };
    const Case cases[] = {
        {{filter, plainScript("tidy.sh")}, false, std::nullopt},
        {{filter}, false, QStringLiteral("No script called tidy")},
        {{filter, closed}, false, QStringLiteral("tidy is not executable")},
        {{filter, plainScript("tidy.sh")}, true, QStringLiteral("Another script is running")},
    };
    for (const Case& c : cases) {
        chosen.busy = c.busy;
        const Shell::Action row = WorkflowRows::filterRows(filter, listOf({item}), "dirs", c.scripts, chosen.hooks)[0];
        EXPECT_EQ(row.requirement(), c.requirement);
        EXPECT_EQ(row.keepsPaletteOpen(), !c.requirement);
    }
    chosen.busy = false;
    WorkflowRows::filterRows(filter, listOf({item}), "dirs", {filter, plainScript("tidy.sh")}, chosen.hooks)[0].run()();
    EXPECT_EQ(chosen.done, QStringList{"run tidy.sh one"});
    UserScript other = listFilter();
    other.path = QStringLiteral("/scripts/tidy.py");
    EXPECT_EQ(WorkflowRows::filterRows(filter, listOf({item}), "dirs", {filter, other}, chosen.hooks)[0].requirement(),
              u"tidy is a list filter");
}

TEST(WorkflowRows, EmptyAndErrorRowsPreviewsAndIcons)
{
    Chosen chosen;
    const UserScript filter = listFilter();
    const Shell::Action empty = WorkflowRows::filterRows(filter, listOf({}), "dirs x", {filter}, chosen.hooks)[0];
    EXPECT_EQ(empty.id(), u"filter.dirs.py.empty");
    EXPECT_EQ(empty.title(), u"Nothing from Folders");
    EXPECT_EQ(empty.fillsQuery(), u"dirs x");
    const Shell::Action error = WorkflowRows::filterRows(
        filter, ScriptFilterOutcome::failed("took longer than 2 seconds", QStringLiteral("stuck")), "dirs x", {filter},
        chosen.hooks)[0];
    EXPECT_EQ(error.title(), u"Folders took longer than 2 seconds");
    EXPECT_EQ(error.subtitle(), u"stuck");
    EXPECT_EQ(error.symbol(), u"exclamationmark.triangle");

    EXPECT_FALSE(WorkflowRows::previewURL("https://example.org", chosen.hooks));
    EXPECT_EQ(WorkflowRows::previewURL("~/report.pdf", chosen.hooks), QUrl::fromLocalFile("/home/p/report.pdf"));
    EXPECT_EQ(WorkflowRows::previewURL("file:///home/p/report.pdf", chosen.hooks), QUrl::fromLocalFile("/home/p/report.pdf"));
    EXPECT_FALSE(WorkflowRows::previewURL("/home/p/missing.pdf", chosen.hooks));

    using Icon = ScriptFilterItem::Icon;
    EXPECT_EQ(WorkflowRows::iconPath(Icon{Icon::Kind::fileIcon, "report.pdf"}, "/scripts", chosen.hooks),
              u"/scripts/report.pdf");
    EXPECT_EQ(WorkflowRows::iconPath(Icon{Icon::Kind::fileIcon, "~/a"}, "/scripts", chosen.hooks), u"/home/p/a");
    QTemporaryDir folder;
    QFile small(folder.filePath("small.png"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("png");
    small.close();
    QFile large(folder.filePath("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.resize(WorkflowRows::largestImageIcon + 1);
    large.close();
    EXPECT_EQ(WorkflowRows::iconPath(Icon{Icon::Kind::image, "small.png"}, folder.path(), chosen.hooks),
              folder.filePath("small.png"));
    EXPECT_FALSE(WorkflowRows::iconPath(Icon{Icon::Kind::image, "large.png"}, folder.path(), chosen.hooks));
    EXPECT_FALSE(WorkflowRows::iconPath(Icon{Icon::Kind::image, "missing.png"}, folder.path(), chosen.hooks));
    EXPECT_EQ(chosen.drawn, QStringList{folder.filePath("small.png")});
}
