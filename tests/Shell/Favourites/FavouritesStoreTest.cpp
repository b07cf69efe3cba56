#include "Shell/Favourites/FavouritesStore.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Hub/HubRegistry.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Shell::FavouritesStore;

const QStringList builtInSeed{"clipboard.open",    "capture.area", "tools.screenText",
                              "tools.pickColour",  "window.scratchpad", "tools.shelf",
                              "window.storage",    "window.processes",  "hub.window.system"};

const QStringList panelSeed{"panel.volume",   "panel.displays", "panel.system",     "panel.network", "panel.disks",
                            "panel.files",    "panel.battery",  "panel.clipboard",  "panel.keyboard", "panel.controls",
                            "panel.timer",    "panel.devServers", "panel.containers", "panel.aiUsage", "panel.ssh"};

class FavouritesStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<FavouritesStore> makeStore()
    {
        return std::make_unique<FavouritesStore>(hub, defaults, [this] {
            ++catalogueBuilds;
            return catalogue;
        });
    }

    std::optional<QStringList> stored() const { return defaults.favouriteIds(); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePermissionProbe permissions;
    Shell::Contributions contributions;
    Shell::HubRegistry hub{contributions, defaults, permissions, {}};
    QList<Shell::PaletteActionSummary> catalogue;
    int catalogueBuilds = 0;
};

TEST_F(FavouritesStoreTest, TheFirstUseTakesTheBuiltInSeedAndKeepsIt)
{
    EXPECT_EQ(makeStore()->ids(), builtInSeed);
    EXPECT_EQ(stored(), builtInSeed);

    // Only the very first use seeds: a later one reads what is stored.
    defaults.setFavouriteIds({"a", "", "a", "b"});
    EXPECT_EQ(makeStore()->ids(), (QStringList{"a", "b"}));
    EXPECT_EQ(stored(), (QStringList{"a", "", "a", "b"}));

    // An empty list is a choice of its own.
    defaults.setFavouriteIds({});
    EXPECT_EQ(makeStore()->ids(), QStringList());
}

TEST_F(FavouritesStoreTest, TheSeedFollowsTheStoredTiles)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> tiles;
        bool useSavedTiles;
        QStringList expected;
    };
    const QList<Case> cases{
        {"every tile on: the first fifteen, less the palette", QByteArray("[]"), true, panelSeed},
        {"unreadable tiles count as every tile on", QByteArray("not json"), true, panelSeed},
        // The stored tiles lead, the rest follow on; cut to fifteen.
        {"enabled tiles in their order, keyed",
         QByteArray(R"([{"id":"tool.palette","isEnabled":true},{"id":"tool.radial","isEnabled":true},)"
                    R"({"id":"window.find","isEnabled":true},{"id":"tool.shelf","isEnabled":true},)"
                    R"({"id":"section.volume","isEnabled":false}])"),
         true, QStringList{"hub.window.find", "tools.shelf"} + panelSeed.mid(1, 13)},
        {"no stored tiles", std::nullopt, true, builtInSeed},
        {"the reset ignores the tiles", QByteArray("[]"), false, builtInSeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tiles)
            store.setObject(Core::SettingsKeys::hubTiles, *c.tiles);
        else
            store.removeObject(Core::SettingsKeys::hubTiles);
        EXPECT_EQ(FavouritesStore::seedFromHub(hub, c.useSavedTiles), c.expected);
    }
}

TEST_F(FavouritesStoreTest, ChangesArePublishedThenSavedAndRepeatsChangeNothing)
{
    int saves = 0;
    QStringList savedWhilePublished;
    FavouritesStore favourites(hub, defaults, {}, [&](const QStringList& ids) {
        ++saves;
        savedWhilePublished = ids;
    });
    ASSERT_EQ(saves, 1); // the seed
    QSignalSpy published(&favourites, &FavouritesStore::idsChanged);
    QList<int> savesWhenPublished;
    QObject::connect(&favourites, &FavouritesStore::idsChanged, [&] { savesWhenPublished.append(saves); });

    favourites.add("clipboard.open");
    favourites.commit(builtInSeed);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(published.count(), 0);

    favourites.add("hub.tool.camera");
    EXPECT_EQ(favourites.ids(), builtInSeed + QStringList{"hub.tool.camera"});
    EXPECT_EQ(savedWhilePublished, favourites.ids());
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(published.count(), 1);

    favourites.commit({});
    EXPECT_EQ(savedWhilePublished, QStringList());
    EXPECT_EQ(saves, 3);
    // Published before each save.
    EXPECT_EQ(savesWhenPublished, (QList<int>{1, 2}));
}

TEST_F(FavouritesStoreTest, EntriesComeFromTheHubFirstAndFromThePaletteOnlyWhenNeeded)
{
    catalogue = {{"actions.first", "First", "star", "/apps/first.desktop", std::nullopt},
                 {"actions.first", "Second of the id", "star", std::nullopt, std::nullopt},
                 {"actions.locked", "Locked", "lock", std::nullopt, QStringLiteral("Needs Accessibility")}};
    defaults.setFavouriteIds({});
    const auto favourites = makeStore();

    const auto entries = favourites->entries({"hub.window.system", "clipboard.open", "nothing.knows.this"});
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(catalogueBuilds, 1);
    EXPECT_EQ(entries[0].title, QStringLiteral("System"));
    EXPECT_EQ(entries[1].title, QStringLiteral("Clipboard History"));
    EXPECT_EQ(entries[1].requirement, QStringLiteral("Not set up in this build"));
    for (const Shell::FavouriteEntry& entry : entries) {
        EXPECT_TRUE(entry.destination);
        EXPECT_FALSE(entry.iconPath);
    }

    catalogueBuilds = 0;
    EXPECT_EQ(favourites->entries({"panel.ssh", "window.processes"}).size(), 2);
    EXPECT_EQ(catalogueBuilds, 0);

    const auto actions = favourites->entries({"actions.locked", "actions.first"});
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0].requirement, QStringLiteral("Needs Accessibility"));
    EXPECT_EQ(actions[1].title, QStringLiteral("First"));
    EXPECT_EQ(actions[1].iconPath, QStringLiteral("/apps/first.desktop"));
    EXPECT_FALSE(actions[1].destination);
}

TEST_F(FavouritesStoreTest, DestinationsAreKeyedByPaletteIdElseByHubId)
{
    Shell::HubDestination destination;
    destination.id = "tool.example";
    EXPECT_EQ(FavouritesStore::favouriteId(destination), QStringLiteral("hub.tool.example"));
    destination.dedicated = Shell::HubDestination::DedicatedShortcut{"example.shortcut", {}};
    EXPECT_EQ(FavouritesStore::favouriteId(destination), std::nullopt);
    destination.existingPaletteID = "example.open";
    EXPECT_EQ(FavouritesStore::favouriteId(destination), QStringLiteral("example.open"));
}

} // namespace
