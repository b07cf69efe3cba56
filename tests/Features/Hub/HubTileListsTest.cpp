#include "Features/Hub/HubTileLists.h"
#include "Shell/Favourites/FavouriteEntry.h"

#include <gtest/gtest.h>

using Features::Hub::HubTileLists;

namespace {

Shell::HubDestination hubListsPlace(const QString& id, const QString& title)
{
    Shell::HubDestination place;
    place.id = id;
    place.title = title;
    place.symbol = QStringLiteral("square");
    return place;
}

const Core::GlobalShortcut hubListsCtrlAltL{37, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey, "l"};

} // namespace

TEST(HubTileLists, BuildsBothListsWithShortcutsRequirementsAndActionRows)
{
    Shell::HubDestination palette = hubListsPlace("palette", "Palette");
    palette.dedicated = Shell::HubDestination::DedicatedShortcut{"palette.shortcut", [] { return hubListsCtrlAltL; }};
    Shell::HubDestination clipboard = hubListsPlace("clipboard", "Clipboard History");
    clipboard.existingPaletteID = QStringLiteral("clipboard.open");
    Shell::HubDestination capture = hubListsPlace("capture", "Capture");
    capture.requirement = [] { return std::optional<QString>("Needs screen recording"); };
    capture.fix = Shell::HubDestination::Fix{"Allow…", [] {}};
    Shell::HubDestination notes = hubListsPlace("notes", "Notes");
    notes.fix = Shell::HubDestination::Fix{"Allow…", [] {}};
    const Shell::HubDestination duplicate = hubListsPlace("notes", "Second Notes");

    const QList<Shell::FavouriteEntry> favourites{
        {"clipboard.open", "Clipboard History", "doc", std::nullopt, std::nullopt, clipboard},
        {"script.<b>x</b>", "<b>x</b>", "terminal", std::nullopt, QStringLiteral("Not set up"), std::nullopt},
    };
    QStringList asked;
    const auto binding = [&](const QString& id) -> std::optional<Core::GlobalShortcut> {
        asked.append(id);
        return id == "hub.notes" || id == "script.<b>x</b>" ? std::optional(hubListsCtrlAltL) : std::nullopt;
    };
    const HubTileLists lists =
        HubTileLists::build({palette, clipboard, capture, notes, duplicate}, favourites, binding);

    ASSERT_EQ(lists.all.size(), 6);
    EXPECT_EQ(lists.all[0].shortcut, hubListsCtrlAltL.displayString());
    EXPECT_FALSE(asked.contains("hub.palette"));
    EXPECT_EQ(lists.all[1].shortcut, std::nullopt);
    EXPECT_TRUE(asked.contains("clipboard.open"));
    EXPECT_EQ(lists.all[2].requirement, "Needs screen recording");
    EXPECT_EQ(lists.all[2].fixTitle, "Allow…");
    EXPECT_EQ(lists.all[3].fixTitle, std::nullopt);
    EXPECT_EQ(lists.all[3].shortcut, hubListsCtrlAltL.displayString());
    EXPECT_EQ(lists.destinations.value("notes").title, "Notes");

    ASSERT_EQ(lists.favourites.size(), 2);
    EXPECT_EQ(lists.favourites[0].id, "clipboard");
    EXPECT_EQ(lists.favourites[1].id, "row:script.<b>x</b>");
    EXPECT_EQ(lists.favourites[1].requirement, "Not set up");
    EXPECT_EQ(lists.favourites[1].shortcut, hubListsCtrlAltL.displayString());
    EXPECT_EQ(lists.all.last(), lists.favourites[1]);
    EXPECT_EQ(lists.rows.value("row:script.<b>x</b>").actionID, "script.<b>x</b>");
}
