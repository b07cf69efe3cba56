#include "Features/Palette/Rows/Files/FavouriteVerbSource.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionAlternate;
using Features::Palette::FavouriteVerbSource;

namespace {

class FavouriteVerbSourceTest : public ::testing::Test {
protected:
    FavouriteVerbSourceTest() { store.commit({"panel.system"}); }

    static Action row(const QString& id, bool remembers = true)
    {
        return Action({.id = id, .title = id, .symbol = "s", .group = "G", .remembers = remembers});
    }

    Platform::Fake::FakeUserDefaults userDefaults;
    Core::Defaults defaults{userDefaults};
    Platform::Fake::FakePermissionProbe permissions;
    Shell::Contributions contributions;
    Shell::HubRegistry hub{contributions, defaults, permissions, {}};
    Shell::FavouritesStore store{hub, defaults, [] { return QList<Shell::PaletteActionSummary>(); }};
    QStringList catalogueIDs{"panel.system", "window.settings", "command.calculate"};
    FavouriteVerbSource source{[this]() -> Shell::FavouritesStore& { return store; },
                               [this](const QString& id) { return catalogueIDs.contains(id); }};
};

} // namespace

TEST_F(FavouriteVerbSourceTest, OffersTheOneVerbThatFlipsTheRowsPlace)
{
    QList<ActionAlternate> verbs = source.verbs(row("panel.system"));
    ASSERT_EQ(verbs.size(), 1);
    EXPECT_EQ(verbs.first().title, "Remove from Favourites");
    EXPECT_EQ(verbs.first().symbol, "star.slash");
    verbs.first().run();
    EXPECT_TRUE(store.ids().isEmpty());
    EXPECT_EQ(defaults.favouriteIds(), QStringList());

    verbs = source.verbs(row("panel.system"));
    ASSERT_EQ(verbs.size(), 1);
    EXPECT_EQ(verbs.first().title, "Add to Favourites");
    EXPECT_EQ(verbs.first().symbol, "star");
    verbs.first().run();
    source.verbs(row("window.settings")).first().run();
    EXPECT_EQ(store.ids(), (QStringList{"panel.system", "window.settings"}));
}

TEST_F(FavouriteVerbSourceTest, RowsTheFavouritesCouldNotFindAgainGetNone)
{
    EXPECT_TRUE(source.verbs(row("")).isEmpty());
    EXPECT_TRUE(source.verbs(row("file./home/me/a.txt")).isEmpty());           // not in the catalogue
    EXPECT_TRUE(source.verbs(row("command.calculate", false)).isEmpty());      // not remembered
}
