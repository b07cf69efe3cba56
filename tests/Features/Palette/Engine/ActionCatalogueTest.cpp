#include "Features/Palette/Engine/ActionCatalogue.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::ActionCatalogue;
using Features::Palette::CommandPaletteModel;
using Shell::PaletteOpening;
using Shell::PaletteSource;
using Rows = PaletteSource::Rows;

namespace {

Action catalogueRow(const QString& id)
{
    return Action({.id = id, .title = id, .symbol = "s", .group = "G"});
}

// A source whose hooks give what the test set, and which keeps its live
// deliveries for the test to answer later.
class ScriptedSource : public PaletteSource {
public:
    Rows opening;
    std::optional<Rows> answered;
    Rows fallbackRows;
    bool blocks = false;
    Deliver liveDeliver;
    Deliver lateDeliver;
    int liveCancels = 0;

    Rows rows(const PaletteOpening&) override { return opening; }
    std::optional<Rows> answer(const QString&) override { return answered; }
    Rows fallback(const QString&) override { return fallbackRows; }
    bool blocksFallback(const QString&) const override { return blocks; }
    void live(const QString&, Deliver deliver) override { liveDeliver = std::move(deliver); }
    void cancelLive() override { ++liveCancels; }
    void lateRows(const PaletteOpening&, Deliver deliver) override { lateDeliver = std::move(deliver); }
};

// A palette model on settings in memory.
struct ModelDesk {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore history{defaults};
    CommandPaletteModel model{history};
};

QStringList catalogueIDs(const QList<Action>& rows)
{
    QStringList ids;
    for (const Action& row : rows)
        ids.append(row.id());
    return ids;
}

} // namespace

TEST(ActionCatalogue, AsksItsSourcesInOrder)
{
    ScriptedSource first, second, third;
    first.opening = {catalogueRow("a.one")};
    second.opening = {catalogueRow("b.one"), catalogueRow("b.two")};
    second.answered = Rows{}; // answers, with nothing: the chain ends here
    third.answered = Rows{catalogueRow("c.cmd")};
    first.fallbackRows = {catalogueRow("web.a")};
    third.fallbackRows = {catalogueRow("web.c")};
    ActionCatalogue catalogue;
    for (ScriptedSource* source : {&first, &second, &third})
        catalogue.add(*source);

    EXPECT_EQ(catalogueIDs(catalogue.all({})), (QStringList{"a.one", "b.one", "b.two"}));
    EXPECT_TRUE(catalogue.commands("x").isEmpty());
    second.answered.reset();
    EXPECT_EQ(catalogueIDs(catalogue.commands("x")), QStringList{"c.cmd"});
    EXPECT_EQ(catalogueIDs(catalogue.fallback("x")), (QStringList{"web.a", "web.c"}));
    second.blocks = true;
    EXPECT_TRUE(catalogue.fallback("x").isEmpty());
}

TEST(ActionCatalogue, AsksSourcesInTheirSlotsOrderWhateverOrderTheyCameIn)
{
    ScriptedSource apps, navigation, moreNavigation, calculator, unslotted;
    apps.opening = {catalogueRow("app.one")};
    navigation.opening = {catalogueRow("window.one")};
    moreNavigation.opening = {catalogueRow("window.two")};
    unslotted.opening = {catalogueRow("late.one")};
    calculator.answered = Rows{catalogueRow("command.calculate")};
    apps.answered = Rows{catalogueRow("never")};
    ActionCatalogue catalogue;
    catalogue.add(unslotted);
    catalogue.add(Shell::PaletteSlot::launcherApps, apps);
    catalogue.add(Shell::PaletteSlot::navigation, navigation);
    catalogue.add(Shell::PaletteSlot::typedCalculator, calculator);
    catalogue.add(Shell::PaletteSlot::navigation, moreNavigation);

    EXPECT_EQ(catalogueIDs(catalogue.all({})), (QStringList{"window.one", "window.two", "app.one", "late.one"}));
    EXPECT_EQ(catalogueIDs(catalogue.commands("2+2")), QStringList{"command.calculate"});
}

TEST(ActionCatalogue, MergesLiveAnswersAndAddsLateRowsOnlyToTheirOpening)
{
    ScriptedSource first, second;
    ActionCatalogue catalogue;
    catalogue.add(first);
    catalogue.add(second);
    ModelDesk desk;
    CommandPaletteModel& model = desk.model;
    catalogue.install(model);
    model.reload({});

    model.setQuery("q");
    second.liveDeliver({catalogueRow("live.b")});
    first.liveDeliver({catalogueRow("live.a")});
    EXPECT_EQ(catalogueIDs(model.liveResults()), (QStringList{"live.a", "live.b"}));
    second.liveDeliver({});
    EXPECT_EQ(catalogueIDs(model.liveResults()), QStringList{"live.a"});
    model.stopSearching();
    EXPECT_EQ(first.liveCancels + second.liveCancels, 2);

    const PaletteOpening earlier{model.openGeneration()};
    catalogue.loadLateRows(earlier, model);
    const auto lateForEarlier = first.lateDeliver;
    model.reload({catalogueRow("g.row")});
    lateForEarlier({catalogueRow("late.stale")});
    catalogue.loadLateRows({model.openGeneration()}, model);
    first.lateDeliver({catalogueRow("late.row")});
    EXPECT_EQ(catalogueIDs(model.actions()), (QStringList{"g.row", "late.row"}));
}

TEST(ActionCatalogue, JoinsTheFamiliesInOrderAndPolishesTheWhole)
{
    ScriptedSource navigation, empty, launcher, keptLast;
    navigation.opening = {catalogueRow("panel.volume"), catalogueRow("window.settings")};
    launcher.opening = {catalogueRow("settings.General"), catalogueRow("keyboard.clean")};
    ActionCatalogue catalogue;
    catalogue.add(navigation);
    catalogue.add(empty); // a family with nothing to offer leaves no gap
    catalogue.add(launcher);
    auto last = std::make_unique<ScriptedSource>();
    last->opening = {catalogueRow("display.allOn")};
    catalogue.add(std::move(last));

    const Rows rows = catalogue.all({});
    const QStringList ids{"panel.volume", "window.settings", "settings.General", "keyboard.clean", "display.allOn"};
    EXPECT_EQ(catalogueIDs(rows), ids);
    EXPECT_EQ(catalogueIDs(catalogue.all({})), ids);
    EXPECT_EQ(rows.at(2).demotedUnlessTyped().first(), "settings");

    // Found by id as polished; nothing for an id no family has.
    ASSERT_TRUE(catalogue.row("keyboard.clean"));
    EXPECT_EQ(catalogue.row("keyboard.clean")->demotedUnlessTyped(), (QStringList{"keyboard", "keys", "wipe"}));
    EXPECT_FALSE(catalogue.row("control.keyboardCleaning"));
}

// The family row names the control's row it stands for; the palette lists
// the family row alone while both are there.
TEST(ActionCatalogue, TheModelShowsOnlyTheFamilyRowOfAControlDuplicate)
{
    ScriptedSource family, controls;
    family.opening = {Action({.id = "presentation.toggle",
                              .title = "Start presenting",
                              .symbol = "s",
                              .group = "G",
                              .supersedes = {"control.presentation"}})};
    controls.opening = {Action({.id = "control.presentation", .title = "Presenting", .symbol = "s", .group = "G"})};
    ActionCatalogue catalogue;
    catalogue.add(family);
    catalogue.add(controls);
    ModelDesk desk;
    CommandPaletteModel& model = desk.model;
    catalogue.install(model);

    model.reload(catalogue.all({}));
    model.setQuery("presenting");
    EXPECT_EQ(catalogueIDs(model.results()), QStringList{"presentation.toggle"});

    family.opening.clear();
    model.reload(catalogue.all({}));
    model.setQuery("presenting");
    EXPECT_EQ(catalogueIDs(model.results()), QStringList{"control.presentation"});
}

// Verbs are asked at every selection: they look rows up among those the
// palette opened with rather than building every family again.
TEST(ActionCatalogue, FindsShownRowsWithoutBuildingTheFamiliesAgain)
{
    struct CountingSource : PaletteSource {
        int builds = 0;
        Rows rows(const PaletteOpening&) override
        {
            ++builds;
            return {catalogueRow("a.one"), catalogueRow(builds == 1 ? "a.two" : "a.later")};
        }
    } source;
    ActionCatalogue catalogue;
    catalogue.add(source);

    EXPECT_TRUE(catalogue.shownRow("a.two")); // nothing shown yet: built once
    catalogue.all({});
    EXPECT_EQ(source.builds, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(catalogue.shownRow("a.one"));
        EXPECT_TRUE(catalogue.shownRow("a.later"));
        EXPECT_FALSE(catalogue.shownRow("a.two"));
    }
    EXPECT_EQ(source.builds, 2);
}
