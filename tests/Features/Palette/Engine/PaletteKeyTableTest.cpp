#include "Features/Palette/Engine/PaletteKeyTable.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionAlternate;
using Shell::ActionArgumentPrompt;
using Shell::ActionFields;
using Features::Palette::CommandPaletteModel;
using Features::Palette::PaletteKey;
using Features::Palette::PaletteKeyTable;
using Command = Features::Palette::PaletteKeyDecision::Command;

namespace {

// The palette in one of its states, with one row listed and selected.
enum class Mode { listing, noRows, arguments, output, verbList };

struct KeyCase {
    const char* name;
    Mode mode;
    Action row;
    PaletteKey key;
    Command expected;
    PaletteKeyTable::Context context = {true, false, true};
    QString text = {};
};

Action keyRow(ActionFields fields)
{
    return Action(std::move(fields));
}

const Qt::KeyboardModifiers control = Qt::ControlModifier;

} // namespace

TEST(PaletteKeyTable, DecidesEveryKeyByTheFirstRuleThatApplies)
{
    const ActionAlternate verb{"Reveal", "folder"};
    const Action plain = keyRow({.id = "row", .title = "Plain", .symbol = "s", .group = "G"});
    const Action withEverything = keyRow({.id = "row", .title = "Plain", .symbol = "s", .group = "G", .alternate = verb,
                                          .argumentPrompt = ActionArgumentPrompt{"Name"},
                                          .more = {verb},
                                          .completion = QStringLiteral("~/Dev/"),
                                          .largeText = QStringLiteral("Big words"),
                                          .previewURL = QUrl::fromLocalFile("/tmp/x")});
    const Action completes = keyRow({.id = "row", .title = "Plain", .symbol = "s", .group = "G", .completion = QStringLiteral("~/Dev/")});
    const Action withVerbs = keyRow({.id = "row", .title = "Plain", .symbol = "s", .group = "G", .more = {verb}});
    const Action cannotRun = keyRow({.id = "row", .title = "Plain", .symbol = "s", .group = "G", .requirement = QStringLiteral("Needs Accessibility"), .more = {verb}});
    const PaletteKeyTable::Context hidden{false, false, true};
    const PaletteKeyTable::Context running{true, true, true};
    const PaletteKeyTable::Context caretInside{true, false, false};

    const KeyCase cases[] = {
        {"hidden palette takes nothing", Mode::listing, plain, {Qt::Key_Escape}, Command::pass, hidden},
        {"Command-period stops a running script", Mode::output, plain, {Qt::Key_Period, control}, Command::stopScript, running},
        {"Command-period without a script passes", Mode::listing, plain, {Qt::Key_Period, control}, Command::pass},
        {"Return runs with the argument", Mode::arguments, withEverything, {Qt::Key_Return}, Command::runWithArguments},
        {"keypad Enter runs with the argument", Mode::arguments, withEverything, {Qt::Key_Enter, Qt::KeypadModifier}, Command::runWithArguments},
        {"Escape leaves argument entry", Mode::arguments, withEverything, {Qt::Key_Escape}, Command::cancelArguments},
        {"Tab in argument entry does nothing", Mode::arguments, withEverything, {Qt::Key_Tab}, Command::swallow},
        {"Down in argument entry does nothing", Mode::arguments, withEverything, {Qt::Key_Down}, Command::swallow},
        {"letters go to the argument field", Mode::arguments, withEverything, {Qt::Key_A}, Command::pass},
        {"Escape over script output closes", Mode::output, plain, {Qt::Key_Escape}, Command::close},
        {"Return over script output passes", Mode::output, plain, {Qt::Key_Return}, Command::pass},
        {"Return runs the verb", Mode::verbList, withVerbs, {Qt::Key_Return}, Command::runVerb},
        {"Left leaves the verb list", Mode::verbList, withVerbs, {Qt::Key_Left}, Command::hideActions},
        {"Escape leaves the verb list", Mode::verbList, withVerbs, {Qt::Key_Escape}, Command::hideActions},
        {"Command-K in the verb list passes", Mode::verbList, withVerbs, {Qt::Key_K, control}, Command::pass},
        {"Command-K shows the verbs", Mode::listing, withVerbs, {Qt::Key_K, control}, Command::showActions},
        {"Shift-Command-K is no Command key", Mode::listing, withVerbs, {Qt::Key_K, control | Qt::ShiftModifier}, Command::pass},
        {"Command-Y previews", Mode::listing, withEverything, {Qt::Key_Y, control}, Command::quickLook},
        {"Command-Y without a preview does nothing", Mode::listing, plain, {Qt::Key_Y, control}, Command::swallow},
        {"Command-L shows the large text", Mode::listing, withEverything, {Qt::Key_L, control}, Command::largeType, {true, false, true}, "Big words"},
        {"Command-L with nothing to show does nothing", Mode::noRows, plain, {Qt::Key_L, control}, Command::swallow},
        {"Command-Return runs the alternate", Mode::listing, withEverything, {Qt::Key_Return, control}, Command::runAlternate},
        {"Command-Return without an alternate runs the row", Mode::listing, plain, {Qt::Key_Return, control}, Command::run},
        {"Return with no row does nothing", Mode::noRows, plain, {Qt::Key_Return}, Command::swallow},
        {"Tab prefers the argument to the completion", Mode::listing, withEverything, {Qt::Key_Tab}, Command::beginArguments},
        {"Tab completes the folder", Mode::listing, completes, {Qt::Key_Tab}, Command::complete, {true, false, true}, "~/Dev/"},
        {"Tab on a plain row does nothing", Mode::listing, plain, {Qt::Key_Tab}, Command::swallow},
        {"Escape closes", Mode::listing, plain, {Qt::Key_Escape}, Command::close},
        {"Up moves", Mode::listing, plain, {Qt::Key_Up}, Command::moveUp},
        {"Right at the caret's end opens the verbs", Mode::listing, withVerbs, {Qt::Key_Right}, Command::showActions},
        {"Right inside the text moves the caret", Mode::listing, withVerbs, {Qt::Key_Right}, Command::pass, caretInside},
        {"Right on a row that cannot run passes", Mode::listing, cannotRun, {Qt::Key_Right}, Command::pass},
        {"letters go to the query", Mode::listing, plain, {Qt::Key_A}, Command::pass},
    };
    for (const KeyCase& c : cases) {
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        Features::Palette::ActionHistoryStore historyStore{defaults};
        CommandPaletteModel model{historyStore};
        model.reload(c.mode == Mode::noRows ? QList<Action>{} : QList<Action>{c.row});
        if (c.mode == Mode::arguments)
            model.beginArguments(c.row);
        if (c.mode == Mode::output)
            model.setShowingOutput(true);
        if (c.mode == Mode::verbList)
            model.showActions(c.row);

        const auto decision = PaletteKeyTable::decide(c.key, c.context, model);
        EXPECT_EQ(decision.command, c.expected) << c.name;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(decision.text, c.text) << c.name;
        }
    }
}

TEST(PaletteKeyTable, CommandDigitRunsTheFavouriteOrFallsThrough)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    CommandPaletteModel model{historyStore};
    model.favouriteIDs = {QStringLiteral("fav.one"), QStringLiteral("fav.two")};
    model.tryTypingRow = Action({.id = "hint", .title = "Try typing", .symbol = "s", .group = "G"});
    model.reload({Action({.id = "fav.one", .title = "One", .symbol = "s", .group = "G"}),
                  Action({.id = "fav.two", .title = "Two", .symbol = "s", .group = "G"})});
    const PaletteKeyTable::Context showing{true, false, true};

    const auto second = PaletteKeyTable::decide({Qt::Key_2, control}, showing, model);
    EXPECT_EQ(second.command, Command::run);
    ASSERT_TRUE(second.row);
    EXPECT_EQ(second.row->id(), QStringLiteral("fav.two"));
    EXPECT_EQ(PaletteKeyTable::decide({Qt::Key_3, control}, showing, model).command, Command::pass);
    model.setQuery(QStringLiteral("o"));
    EXPECT_EQ(PaletteKeyTable::decide({Qt::Key_1, control}, showing, model).command, Command::pass)
        << "numbers pick favourites only on an empty query";
}
