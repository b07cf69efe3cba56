#include "Features/Hub/HubSettingsModel.h"

#include "StagedActionBindings.h"

#include <gtest/gtest.h>

using namespace Features::Hub;

namespace {

Shell::HubDestination hubSettingsPlace(const QString& id, const QString& title)
{
    Shell::HubDestination place;
    place.id = id;
    place.title = title;
    return place;
}

Core::GlobalShortcut hubSettingsCombination(uint32_t keyCode, const char* character)
{
    return {keyCode, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::cmdKey, QString::fromLatin1(character)};
}

struct HubSettingsRig {
    // Another program holds its takenElsewhere letters with Ctrl+Alt+Super.
    StagedActionBindings bindings;
    QStringList favourites;
    std::optional<Core::GlobalShortcut> savedHub;
    bool hubGoesLive = true;
    HubSettingsModel model{HubSettingsModel::Collaborators{
        .bindings = bindings,
        .hubShortcut = [] { return std::optional<Core::GlobalShortcut>(); },
        .saveHubShortcut = [this](const std::optional<Core::GlobalShortcut>& shortcut) {
            savedHub = shortcut;
            return hubGoesLive;
        },
        .favourites = [this] { return favourites; },
        .commitFavourites = [this](const QStringList& ids) { favourites = ids; },
        .defaultFavourites = [] { return QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}; },
    }};
};

} // namespace

TEST(HubSettingsModel, SuggestedShortcutsBindRefuseAndCountAsTheReportSays)
{
    HubSettingsRig hub;
    hub.bindings.takenElsewhere = {QStringLiteral("l")};
    const QList<Shell::HubDestination> places{hubSettingsPlace("tool.notes", "Notes"), hubSettingsPlace("tool.timer", "Timer"),
                                              hubSettingsPlace("tool.clipboard", "Clipboard"),
                                              hubSettingsPlace("tool.digits", "123")};
    hub.favourites = {"hub.tool.notes", "palette.other", "hub.tool.timer", "hub.tool.clipboard", "hub.tool.digits"};
    hub.model.applySuggested(places);
    EXPECT_EQ(hub.model.suggestionReport(),
              QStringLiteral("Bound: Notes Ctrl+Alt+Super+N, Timer Ctrl+Alt+Super+T. Refused: Clipboard (Another app "
                             "already uses Ctrl+Alt+Super+L.) 1 had no free letter in their name."));
    ASSERT_TRUE(hub.bindings.byAction.contains("hub.tool.notes"));
    EXPECT_EQ(hub.bindings.byAction.value("hub.tool.notes").title, QStringLiteral("Open Notes"));
    EXPECT_EQ(hub.bindings.byAction.value("hub.tool.notes").shortcut.carbonModifiers, 0x1900u);
    EXPECT_FALSE(hub.bindings.byAction.contains("hub.tool.clipboard"));

    // Bound places are no longer offered; their letters count as in use.
    hub.bindings.takenElsewhere.clear();
    hub.model.applySuggested(places);
    EXPECT_EQ(hub.model.suggestionReport(),
              QStringLiteral("Bound: Clipboard Ctrl+Alt+Super+L. 1 had no free letter in their name."));

    hub.model.removeTileShortcuts(places);
    EXPECT_TRUE(hub.bindings.byAction.isEmpty());
    EXPECT_FALSE(hub.model.suggestionReport());
    hub.favourites.clear();
    hub.model.applySuggested(places);
    EXPECT_EQ(hub.model.suggestionReport(), QStringLiteral("Nothing was bound."));
    hub.model.resetFavourites();
    EXPECT_EQ(hub.favourites, (QStringList{"a", "b"}));
}

TEST(HubSettingsModel, TheHubShortcutIsRefusedWhenTheAppHoldsItAndReportedWhenAnotherAppDoes)
{
    HubSettingsRig hub;
    const Core::GlobalShortcut palette = hubSettingsCombination(49, " ");
    const Core::GlobalShortcut mine = hubSettingsCombination(4, "h");
    hub.bindings.held = {{"commandPalette", palette}, {"hubShortcut", mine}, {"action.notes", hubSettingsCombination(45, "n")}};

    hub.model.setHubShortcut(palette);
    EXPECT_EQ(hub.model.problems().value("hub"), palette.displayString() + " is already used by the palette.");
    EXPECT_FALSE(hub.savedHub);
    hub.model.setHubShortcut(hubSettingsCombination(45, "n"));
    EXPECT_TRUE(hub.model.problems().value("hub").endsWith(" is already used by action.notes."));

    hub.model.setHubShortcut(mine);
    EXPECT_FALSE(hub.model.problems().contains("hub"));
    EXPECT_EQ(hub.savedHub, mine);
    EXPECT_FALSE(hub.model.isHubShortcutTaken());

    hub.hubGoesLive = false;
    hub.model.setHubShortcut(hubSettingsCombination(5, "g"));
    EXPECT_TRUE(hub.model.isHubShortcutTaken());
    hub.model.setHubShortcut(std::nullopt);
    EXPECT_FALSE(hub.model.isHubShortcutTaken());
    EXPECT_FALSE(hub.savedHub);
}

TEST(HubSettingsModel, DragsMoveShownRowsAndLeaveHiddenIdsInPlaceAndTheAddMenuGroupsByKind)
{
    const QStringList stored{"a", "gone", "b", "c"};
    EXPECT_EQ(HubSettingsModel::dropped(stored, {"a", "b", "c"}, {2}, 0), (QStringList{"c", "gone", "a", "b"}));
    EXPECT_EQ(HubSettingsModel::dropped(stored, {"a", "b", "c"}, {0}, 3), (QStringList{"b", "gone", "c", "a"}));
    EXPECT_EQ(HubSettingsModel::dropped(stored, {"a", "b", "c"}, {1}, 1), stored);

    Shell::HubDestination dedicated = hubSettingsPlace("tool.shelf", "Shelf");
    dedicated.dedicated = Shell::HubDestination::DedicatedShortcut{"shelf.shortcut", {}};
    const QList<HubSettingsModel::AddGroup> groups = HubSettingsModel::addGroups(
        {hubSettingsPlace("section.cpu", "CPU"), hubSettingsPlace("tool.notes", "Notes"), dedicated,
         hubSettingsPlace("window.storage", "Storage"), hubSettingsPlace("app.about", "About")},
        {"hub.window.storage"});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].title, QStringLiteral("Sections"));
    EXPECT_EQ(groups[1].title, QStringLiteral("Tools"));
    ASSERT_EQ(groups[1].places.size(), 1);
    EXPECT_EQ(groups[1].places[0].id, QStringLiteral("tool.notes"));
}
