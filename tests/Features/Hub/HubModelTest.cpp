#include "Features/Hub/HubModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Features::Hub::HubGrid;
using Features::Hub::HubModel;
using Features::Hub::HubTile;

namespace {

QList<HubTile> hubModelTiles(int count, const QString& prefix = QStringLiteral("Tile"))
{
    QList<HubTile> tiles;
    for (int i = 0; i < count; ++i)
        tiles.append(HubTile{prefix + QString::number(i), prefix + QStringLiteral(" ") + QString::number(i),
                             QStringLiteral("square"), {}, std::nullopt, std::nullopt, std::nullopt});
    return tiles;
}

} // namespace

TEST(HubModel, ReloadPicksTheScopeClearsTheQueryAndAsksForFocus)
{
    HubModel model;
    model.reload({}, hubModelTiles(3));
    EXPECT_EQ(model.scope(), HubModel::Scope::all);
    EXPECT_EQ(model.results().size(), 3);

    model.setQuery("Tile 2");
    model.move(HubGrid::Move::right);
    model.reload(hubModelTiles(2, "Fav"), hubModelTiles(3));
    EXPECT_EQ(model.scope(), HubModel::Scope::favourites);
    EXPECT_TRUE(model.query().isEmpty());
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_EQ(model.results(), hubModelTiles(2, "Fav"));
    EXPECT_EQ(model.focusToken(), 2);
}

TEST(HubModel, BlankQueriesShowTheScopeAndTextSearchesEverything)
{
    HubModel model;
    model.reload(hubModelTiles(2, "Fav"), hubModelTiles(3));
    model.setQuery("   ");
    EXPECT_EQ(model.results(), hubModelTiles(2, "Fav"));
    model.setQuery("tile 1");
    EXPECT_EQ(model.results(), hubModelTiles(3).mid(1, 1));
    model.setQuery("tile");
    EXPECT_EQ(model.results(), hubModelTiles(3));

    model.move(HubGrid::Move::right);
    QSignalSpy changes(&model, &HubModel::changed);
    model.setQuery("tile");
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_EQ(changes.count(), 0);

    model.setQuery("nothing");
    EXPECT_EQ(model.selected(), std::nullopt);
    model.toggleScope();
    EXPECT_EQ(model.scope(), HubModel::Scope::all);
}

TEST(HubModel, PagesAndPicksWithinTheSelectionsPage)
{
    HubModel model;
    model.reload({}, hubModelTiles(20));
    for (int i = 0; i < 16; ++i)
        model.move(HubGrid::Move::right);
    ASSERT_EQ(model.selectedIndex(), 16);
    EXPECT_EQ(model.visible(), hubModelTiles(20).mid(15, 5));
    EXPECT_EQ(model.numbered(3)->id, "Tile17");
    EXPECT_EQ(model.numbered(6), std::nullopt);

    model.select("Tile4");
    EXPECT_EQ(model.selectedIndex(), 4);
    model.select("missing");
    EXPECT_EQ(model.selectedIndex(), 4);

    model.reload({}, hubModelTiles(15));
    model.select("Tile3");
    model.showPage(1);
    EXPECT_EQ(model.selectedIndex(), 3);
    model.reload({}, hubModelTiles(16));
    model.showPage(1);
    EXPECT_EQ(model.selectedIndex(), 15);
    model.showPage(-1);
    EXPECT_EQ(model.selectedIndex(), 15);

    model.reload({}, {});
    model.showPage(0);
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_EQ(model.selected(), std::nullopt);
    model.showPage(1);
    EXPECT_EQ(model.selectedIndex(), 0);
}
