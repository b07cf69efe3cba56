#include "Features/Storage/Space/SpaceTreemapLayout.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Features::Storage;

namespace {

QList<FolderItem> treemapChildren(const QList<qint64>& sizes)
{
    QList<FolderItem> children;
    for (qsizetype index = 0; index < sizes.size(); ++index)
        children.append({QStringLiteral("/f/child%1").arg(index), true, sizes.at(index), std::nullopt, 1, std::nullopt,
            FolderKind::other});
    return children;
}

int childTiles(const SpaceTreemapLayout::Map& map)
{
    return int(std::count_if(map.tiles.begin(), map.tiles.end(), [](const auto& tile) { return !tile.isRest(); }));
}

} // namespace

TEST(SpaceTreemapLayout, GivesTheFirst150ChildrenTilesAndTheRestOneTile)
{
    struct Case {
        const char* name;
        QList<qint64> sizes;
        int tiles;
        bool rest;
        int restCount;
    };
    QList<qint64> first150(150, 1000);
    QList<qint64> withEmptyTail = first150;
    withEmptyTail.append({0, 0, 0});
    QList<qint64> withTinyTail = first150;
    withTinyTail.append(1);
    QList<qint64> withEmptyChild{500, 0, 200};
    const QList<Case> cases{
        {"exactly 150", first150, 150, false, 0},
        {"151, the last of size 1", withTinyTail, 150, true, 1},
        {"all after the 150th empty", withEmptyTail, 150, false, 3},
        {"an empty child", withEmptyChild, 2, false, 0},
    };
    for (const Case& test : cases) {
        const auto map = SpaceTreemapLayout::layout(treemapChildren(test.sizes), QSizeF(2000, 2000));
        EXPECT_EQ(childTiles(map), test.tiles) << test.name;
        EXPECT_EQ(map.tiles.size() - childTiles(map) == 1, test.rest) << test.name;
        EXPECT_EQ(map.restCount, test.restCount) << test.name;
    }
}

TEST(SpaceTreemapLayout, LaysTilesInsideTheMarginAndNothingWithoutRoom)
{
    const auto children = treemapChildren({300, 100});
    const auto map = SpaceTreemapLayout::layout(children, QSizeF(412, 212));
    ASSERT_EQ(map.tiles.size(), 2);
    EXPECT_EQ(map.tiles.first().child, children.first());
    QRectF united;
    for (const auto& tile : map.tiles)
        united = united.united(tile.rect);
    EXPECT_NEAR(united.left(), 6, 1e-9);
    EXPECT_NEAR(united.top(), 6, 1e-9);
    EXPECT_NEAR(united.right(), 406, 1e-9);
    EXPECT_NEAR(united.bottom(), 206, 1e-9);

    for (const QSizeF& size : {QSizeF(12, 300), QSizeF(300, 10), QSizeF(0, 0)})
        EXPECT_TRUE(SpaceTreemapLayout::layout(children, size).tiles.isEmpty()) << size.width() << "x" << size.height();
}

TEST(SpaceTreemapLayout, DrawsTilesWithAGapRoundedCornersAndLabelsOnlyWhenRoomy)
{
    struct Case {
        QRectF rect;
        QRectF box;
        qreal radius;
        bool label;
    };
    const QList<Case> cases{
        {QRectF(10, 10, 100, 80), QRectF(11.5, 11.5, 97, 77), 6, true},
        {QRectF(0, 0, 63.9, 200), QRectF(1.5, 1.5, 60.9, 197), 6, false},
        {QRectF(0, 0, 200, 43.9), QRectF(1.5, 1.5, 197, 40.9), 6, false},
        {QRectF(0, 0, 64, 44), QRectF(1.5, 1.5, 61, 41), 6, true},
        {QRectF(0, 0, 2, 20), QRectF(1, 1.5, 0, 17), 0.5, false},
    };
    for (const Case& test : cases) {
        const SpaceTreemapLayout::Tile tile{std::nullopt, test.rect};
        EXPECT_EQ(tile.box(), test.box) << test.rect.width();
        EXPECT_DOUBLE_EQ(tile.cornerRadius(), test.radius) << test.rect.width();
        EXPECT_EQ(tile.showsLabel(), test.label) << test.rect.width();
    }
}

TEST(SpaceTreemapLayout, FindsTheTileUnderAPoint)
{
    const auto map = SpaceTreemapLayout::layout(treemapChildren({300, 100}), QSizeF(412, 212));
    ASSERT_EQ(map.tiles.size(), 2);
    const auto first = SpaceTreemapLayout::tileAt(map, map.tiles.at(0).rect.center());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->child->path, QStringLiteral("/f/child0"));
    EXPECT_EQ(SpaceTreemapLayout::tileAt(map, map.tiles.at(1).rect.center())->child->path, QStringLiteral("/f/child1"));
    EXPECT_FALSE(SpaceTreemapLayout::tileAt(map, QPointF(2, 2)).has_value());
}

TEST(SpaceTreemapLayout, WritesTooltipsThatOfferADoubleClickOnlyForFolders)
{
    FolderItem folder{QStringLiteral("/f/Projects"), true, 1500000000, std::nullopt, 9, std::nullopt, FolderKind::build};
    FolderItem file{QStringLiteral("/f/movie.mkv"), false, -4, 1, 1, std::nullopt, FolderKind::other};
    EXPECT_EQ(SpaceTreemapLayout::tooltip(folder), QStringLiteral("Projects, 1.5 GB. Double-click to open."));
    EXPECT_EQ(SpaceTreemapLayout::tooltip(file), QStringLiteral("movie.mkv, 0 B"));
    EXPECT_EQ(SpaceTreemapLayout::restLabel(1), QStringLiteral("1 smaller items"));
    EXPECT_EQ(SpaceTreemapLayout::restTooltip(1200, 25000), QStringLiteral("1200 smaller items, 25 KB. The Largest view lists them."));
}
