#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Shell/Contributions.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Support/QtPrinters.h"
#include "Support/TemporaryHome.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <gtest/gtest.h>

using Shell::Action;

namespace {

void run(const Features::Palette::ActionCatalogue& catalogue, const QString& id)
{
    if (const std::optional<Action> row = catalogue.row(id))
        return row->run()();
    ADD_FAILURE() << "no row " << id.toStdString();
}

} // namespace

// The catalogue as the application composes it: navigation first, its rows
// reaching the windows and the panel, the favourites finding them by id and
// their verbs ending with the favourite verb.
TEST(PaletteSources, TheComposedCatalogueLeadsToTheWindowsAndKnowsItsFavourites)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Features::Palette::ActionCatalogue& catalogue = composition.feature<Features::Palette::PaletteFeature>()->catalogue();

    const QList<Action> rows = catalogue.all({});
    ASSERT_GT(rows.size(), 16);
    EXPECT_EQ(rows.first().id(), "panel.volume");
    EXPECT_EQ(rows.at(15).id(), "window.settings");

    run(catalogue, "window.storage");
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::storage);
    run(catalogue, "panel.disks");
    EXPECT_EQ(composition.panel().model().detail(), Core::PanelSection::disks);
    EXPECT_TRUE(composition.panel().controller().isVisible());
    composition.panel().controller().hide();

    bool found = false;
    for (const Shell::PaletteActionSummary& action : composition.contributions().paletteActionCatalogue())
        found = found || action.id == "window.settings";
    EXPECT_TRUE(found);

    const std::optional<Action> settings = catalogue.row("window.settings");
    ASSERT_TRUE(settings);
    const bool wasFavourite = composition.favourites().ids().contains("window.settings");
    QList<Shell::ActionAlternate> verbs = catalogue.verbs(*settings);
    ASSERT_FALSE(verbs.isEmpty());
    EXPECT_EQ(verbs.last().title, wasFavourite ? "Remove from Favourites" : "Add to Favourites");
    verbs.last().run();
    EXPECT_EQ(composition.favourites().ids().contains("window.settings"), !wasFavourite);
}

// The typed answers come after the typed path, each answering alone, and
// the web searches last, with the fallback when nothing answered.
TEST(PaletteSources, TheComposedCatalogueAnswersWhatIsTyped)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Features::Palette::ActionCatalogue& catalogue = composition.feature<Features::Palette::PaletteFeature>()->catalogue();
    const struct {
        const char* query;
        const char* id;
    } cases[] = {
        {"2+2", "command.calculate"},
        {"5 km to mi", "command.convert"},
        {":joy", "emoji.face with tears of joy"},
        {"example.com", "command.openURL"},
        {"g rust traits", "web.google"},
    };
    for (const auto& c : cases) {
        const QList<Action> rows = catalogue.commands(QString::fromUtf8(c.query));
        ASSERT_FALSE(rows.isEmpty()) << c.query;
        EXPECT_EQ(rows.first().id(), QString::fromUtf8(c.id)) << c.query;
    }

    catalogue.commands("2+2").first().run()();
    EXPECT_EQ(fakes.clipboard().pasteboard().text(), "4");
    QStringList webIDs;
    for (const Action& row : catalogue.fallback("ownership in rust"))
        webIDs.append(row.id());
    EXPECT_EQ(webIDs, (QStringList{"web.google", "web.duckduckgo", "web.youtube", "web.wikipedia"}));
}

// The tools, the program's own windows and modes and the rows beside the
// hub's are rows their own features bring to the catalogue, each running its
// owner's action.
TEST(PaletteSources, TheToolsAndTheOwnWindowsComeFromTheFeaturesWhoseActionsTheyRun)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Features::Palette::ActionCatalogue& catalogue = composition.feature<Features::Palette::PaletteFeature>()->catalogue();
    const std::pair<const char*, const char*> brought[] = {
        {"clipboard.open", "Tools"},         {"tools.pickColour", "Tools"},      {"tools.screenText", "Tools"},
        {"tools.shelf", "Tools"},            {"keyboard.clean", "Tools"},        {"window.diskImage", "Tessary windows"},
        {"window.appUpdates", "Tessary windows"}, {"window.scratchpad", "Tessary windows"},
        {"window.scratchpad.new", "Tessary windows"}, {"presentation.toggle", "Tessary"},
        {"tessary.welcome", "Tessary"},      {"tessary.report", "Tessary"},
        // Beside the hub's rows, what otherwise takes a shortcut.
        {"display.brighter", "Displays"},    {"display.dimmer", "Displays"},     {"clipboard.pastePlain", "Tools"},
        {"selection.act", "Tools"},
    };
    for (const auto& [id, group] : brought) {
        const std::optional<Action> row = catalogue.row(QString::fromUtf8(id));
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->group(), QString::fromUtf8(group)) << id;
    }

    run(catalogue, "window.appUpdates");
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::applications);
    EXPECT_EQ(catalogue.row("presentation.toggle")->title(), "Start presenting");
    run(catalogue, "presentation.toggle");
    EXPECT_EQ(catalogue.row("presentation.toggle")->title(), "Stop presenting");
    run(catalogue, "presentation.toggle");
    EXPECT_EQ(catalogue.row("presentation.toggle")->title(), "Start presenting");
}
