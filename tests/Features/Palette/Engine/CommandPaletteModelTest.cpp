#include "Features/Palette/Engine/CommandPaletteModel.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionAlternate;
using Shell::ActionArgumentPrompt;
using Shell::ActionFields;
using Features::Palette::ActionHistory;
using Features::Palette::ActionSection;
using Features::Palette::CommandPaletteModel;

namespace {

Action paletteRow(const QString& id, const QString& title, const QString& group = QStringLiteral("G"))
{
    return Action({.id = id, .title = title, .symbol = "s", .group = group});
}

QStringList modelRowIDs(const QList<Action>& rows)
{
    QStringList ids;
    for (const Action& action : rows)
        ids.append(action.id());
    return ids;
}

QStringList sectionTitles(const QList<ActionSection>& sections)
{
    QStringList titles;
    for (const ActionSection& section : sections)
        titles.append(section.group);
    return titles;
}

class PaletteModel : public testing::Test {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    CommandPaletteModel model{historyStore};

    // The file search's answer, kept to deliver when a test wants.
    QStringList fileQueries;
    CommandPaletteModel::Deliver deliverFiles;
    CommandPaletteModel::Deliver deliverLive;
    int fileCancels = 0;

    void SetUp() override
    {
        model.home = QStringLiteral("/home/me");
        model.fileProvider = [this](const QString& query, CommandPaletteModel::Deliver deliver) {
            fileQueries.append(query);
            deliverFiles = std::move(deliver);
        };
        model.cancelFileSearch = [this] { ++fileCancels; };
        model.liveProvider = [this](const QString&, CommandPaletteModel::Deliver deliver) {
            deliverLive = std::move(deliver);
        };
    }

    void recordRuns(const QStringList& ids)
    {
        ActionHistory history;
        for (qsizetype i = 0; i < ids.size(); ++i)
            history.record(ids.at(i), 100.0 + double(i));
        historyStore.save(history);
    }
};

} // namespace

TEST_F(PaletteModel, EmptyQueryShowsRecentFavouritesAndTheHint)
{
    QList<Action> rows;
    for (int i = 0; i < 12; ++i)
        rows.append(paletteRow(QStringLiteral("r.%1").arg(i), QStringLiteral("Row %1").arg(i)));
    model.favouriteIDs = {"r.0", "r.1", "r.2"};
    model.tryTypingRow = paletteRow("palette.tryTyping", "Try typing", "");
    recordRuns({"r.3", "r.4", "r.5", "r.6", "r.7", "r.8", "r.1"}); // r.1 newest
    model.reload(rows);

    EXPECT_EQ(sectionTitles(model.sections()), (QStringList{"Recent", "Favourites", ""}));
    EXPECT_EQ(modelRowIDs(model.sections().at(0).actions), (QStringList{"r.8", "r.7", "r.6", "r.5", "r.4"}));
    EXPECT_EQ(modelRowIDs(model.sections().at(1).actions), (QStringList{"r.0", "r.1", "r.2"}));
    EXPECT_EQ(modelRowIDs(model.sections().at(2).actions), QStringList{"palette.tryTyping"});
    EXPECT_EQ(model.results().size(), 9);
}

TEST_F(PaletteModel, FavouritesAreNumberedOneToNine)
{
    QList<Action> rows;
    QStringList favourites;
    for (int i = 0; i < 12; ++i) {
        rows.append(paletteRow(QStringLiteral("r.%1").arg(i), QStringLiteral("Row %1").arg(i)));
        favourites.append(QStringLiteral("r.%1").arg(i));
    }
    favourites.insert(2, "gone.one");
    favourites.insert(5, "gone.two");
    model.favouriteIDs = favourites;
    model.tryTypingRow = paletteRow("palette.tryTyping", "Try typing", "");
    model.reload(rows);

    EXPECT_EQ(model.sections().at(0).actions.size(), 9);
    EXPECT_EQ(model.favourite(9)->id(), "r.8");
    EXPECT_FALSE(model.favourite(0));
    EXPECT_FALSE(model.favourite(10));
    EXPECT_EQ(model.digit(rows.at(0)), 1);
    EXPECT_FALSE(model.digit(rows.at(9)));
    model.setQuery("row");
    EXPECT_FALSE(model.favourite(1));
}

TEST_F(PaletteModel, SelectionOpeningGroupsRowsInFirstSeenOrder)
{
    model.reload({paletteRow("a.1", "One", "Text"), paletteRow("b.1", "Two", "Link"), paletteRow("a.2", "Three", "Text")});
    EXPECT_EQ(sectionTitles(model.sections()), (QStringList{"Text", "Link"}));
    EXPECT_EQ(modelRowIDs(model.results()), (QStringList{"a.1", "a.2", "b.1"}));
}

TEST_F(PaletteModel, TitlesWebOnlyMatchesAndOffersFallbacksOnlyForPlainText)
{
    model.fallbackProvider = [](const QString& query) {
        return QList<Action>{paletteRow("web.search", QStringLiteral("Search for ") + query)};
    };
    model.reload({paletteRow("web.google", "Search the Web for zebra"), paletteRow("zoo.keeper", "Zoo keeper")});

    model.setQuery(" zebra ");
    ASSERT_EQ(model.sections().size(), 1);
    EXPECT_EQ(model.sections().first().group, QStringLiteral("No Tessary action for \u201czebra\u201d"));
    model.setQuery("z");
    EXPECT_EQ(model.sections().first().group, QString());

    model.setQuery("quagga");
    EXPECT_EQ(modelRowIDs(model.results()), QStringList{"web.search"});
    model.setQuery(">quagga");
    EXPECT_TRUE(model.results().isEmpty());
    model.setQuery("~/quagga");
    EXPECT_TRUE(model.results().isEmpty());
}

TEST_F(PaletteModel, SupersededRowsHideOnlyBehindTheirSupersedingRow)
{
    ActionFields newer = paletteRow("new.lock", "Lock Screen").fields();
    newer.supersedes = {"old.lock"};
    model.reload({newer, paletteRow("old.lock", "Lock the screen now")});
    model.setQuery("lock");
    EXPECT_EQ(modelRowIDs(model.results()), QStringList{"new.lock"});
    model.setQuery("now");
    EXPECT_EQ(modelRowIDs(model.results()), QStringList{"old.lock"});
}

TEST_F(PaletteModel, FileRowsFollowTheQueryAndStaleAnswersAreDropped)
{
    model.reload({});
    model.setQuery("rep");
    EXPECT_TRUE(model.hasPendingFileSearch());
    EXPECT_TRUE(fileQueries.isEmpty()) << "the search waits for typing to pause";
    model.runPendingFileSearch();
    ASSERT_EQ(fileQueries, QStringList{"rep"});
    const auto answerForRep = deliverFiles;
    answerForRep({paletteRow("file.a", "report.pdf", ""), paletteRow("file.b", "repair.txt", "")});
    EXPECT_EQ(sectionTitles(model.sections()), QStringList{"Files"});

    model.setQuery("repo");
    EXPECT_EQ(modelRowIDs(model.fileResults()), QStringList{"file.a"}) << "pruned at once";
    answerForRep({paletteRow("file.c", "old answer", "")});
    EXPECT_EQ(modelRowIDs(model.fileResults()), QStringList{"file.a"});

    model.setQuery("");
    EXPECT_TRUE(model.fileResults().isEmpty());
    EXPECT_FALSE(model.hasPendingFileSearch());
    model.setQuery("~/Doc");
    EXPECT_FALSE(model.hasPendingFileSearch()) << "typed paths are listed, not searched";
}

TEST_F(PaletteModel, LiveAnswersKeepTheSelectedRowByIdentity)
{
    model.reload({paletteRow("a.alpha", "Alpha"), paletteRow("a.alps", "Alps"), paletteRow("a.altitude", "Altitude")});
    model.setQuery("al");
    model.setSelectedIndex(2);
    const QString chosen = model.selected()->id();
    deliverLive({});
    EXPECT_TRUE(model.liveResults().isEmpty());
    deliverLive({paletteRow("live.one", "Al live")});
    EXPECT_EQ(model.selected()->id(), chosen);
    EXPECT_EQ(model.results().first().id(), "live.one");
    deliverLive({});
    EXPECT_TRUE(model.liveResults().isEmpty()) << "an empty answer clears shown live rows";
    EXPECT_EQ(model.selected()->id(), chosen);
}

TEST_F(PaletteModel, SelectionWrapsAroundAndStaysPutWithoutRows)
{
    model.reload({paletteRow("a.1", "One"), paletteRow("a.2", "Two"), paletteRow("a.3", "Three")});
    model.moveSelection(-1);
    EXPECT_EQ(model.selectedIndex(), 2);
    EXPECT_TRUE(model.selectionCameFromKeyboard);
    model.moveSelection(1);
    EXPECT_EQ(model.selectedIndex(), 0);
    model.setQuery("nothing matches");
    model.moveSelection(1);
    EXPECT_EQ(model.selectedIndex(), 0);
}

TEST_F(PaletteModel, VerbListsNameTheirRowsAndWithstandLateAnswers)
{
    ActionFields targetFields = paletteRow("files.doc", "Document").fields();
    targetFields.more = {ActionAlternate{"Open", "doc"}, ActionAlternate{"Reveal", "folder"}};
    const Action target(targetFields);
    model.extraVerbs = [](const Action&) { return QList<ActionAlternate>{ActionAlternate{"Assign Shortcut…", "k"}}; };
    model.reload({target, paletteRow("files.other", "Other document")});
    model.setQuery("doc");

    model.showActions(target);
    EXPECT_EQ(modelRowIDs(model.results()), (QStringList{"files.doc.more.0", "files.doc.more.1", "files.doc.more.2"}));
    EXPECT_EQ(sectionTitles(model.sections()), QStringList{"Document"});
    EXPECT_FALSE(model.results().first().remembers());

    // A late answer waits: Return must still find the verbs.
    deliverLive({paletteRow("live.doc", "Doc live")});
    EXPECT_EQ(model.results().size(), 3);
    EXPECT_TRUE(model.results().first().id().startsWith("files.doc.more."));
    model.hideActions();
    EXPECT_EQ(model.results().first().id(), "live.doc");

    ActionFields blocked = target.fields();
    blocked.requirement = "Nothing is changed";
    model.showActions(blocked);
    EXPECT_FALSE(model.actionsTarget());
}

TEST_F(PaletteModel, ArgumentEntryNeedsAPromptAndNoRequirement)
{
    ActionArgumentPrompt prompt{.placeholder = "Minutes",
                                .check = [](const QString& text) -> std::optional<QString> {
                                    return text.isEmpty() ? std::optional<QString>("Type a number.") : std::nullopt;
                                }};
    Action timer = Action({.id = "timer.start", .title = "Timer", .symbol = "s", .group = "", .argumentPrompt = prompt});
    ActionFields blocked = timer.fields();
    blocked.requirement = "Needs something";
    model.reload({timer});
    const int focus = model.focusToken();

    model.beginArguments(paletteRow("plain.row", "Plain"));
    model.beginArguments(blocked);
    EXPECT_FALSE(model.isEnteringArguments());
    model.beginArguments(timer);
    EXPECT_TRUE(model.isEnteringArguments());
    EXPECT_EQ(model.focusToken(), focus + 1);
    EXPECT_EQ(model.argumentProblem(), QString("Type a number."));
    model.setArgumentText("5");
    EXPECT_FALSE(model.argumentProblem());
    model.cancelArguments();
    EXPECT_FALSE(model.isEnteringArguments());
    EXPECT_TRUE(model.argumentText().isEmpty());
}

TEST_F(PaletteModel, ReloadLeavesEveryModeAndStartsAfresh)
{
    ActionFields target = paletteRow("files.doc", "Document").fields();
    target.more = {ActionAlternate{"Open", "doc"}};
    target.argumentPrompt = ActionArgumentPrompt{.placeholder = "x"};
    model.reload({target, paletteRow("a.2", "Another")});
    const quint64 opening = model.openGeneration();
    model.setQuery("doc");
    model.showActions(target);
    model.beginArguments(target);
    model.setSelectionTarget(Shell::PaletteTarget{"t", "d", "link", std::nullopt});

    model.reload({target, paletteRow("a.2", "Another")});
    EXPECT_FALSE(model.actionsTarget());
    EXPECT_FALSE(model.isEnteringArguments());
    EXPECT_FALSE(model.selectionTarget());
    EXPECT_TRUE(model.query().isEmpty());
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_EQ(model.openGeneration(), opening + 1);

    model.appendLateRows({paletteRow("late.old", "Late")}, opening);
    EXPECT_EQ(model.actions().size(), 2);
    model.appendLateRows({paletteRow("late.new", "Late")}, opening + 1);
    EXPECT_EQ(model.actions().size(), 3);
}
