#include "Features/Storage/Space/StorageTreemap.h"

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

void expectRect(const QRectF& actual, double x, double y, double width, double height)
{
    constexpr double tolerance = 1e-9;
    EXPECT_NEAR(actual.x(), x, tolerance);
    EXPECT_NEAR(actual.y(), y, tolerance);
    EXPECT_NEAR(actual.width(), width, tolerance);
    EXPECT_NEAR(actual.height(), height, tolerance);
}

} // namespace

TEST(StorageTreemap, GivesNoTilesWithoutPositiveSizesOrArea)
{
    EXPECT_TRUE(StorageTreemap::layout({}, QRectF(0, 0, 10, 10)).isEmpty());
    EXPECT_TRUE(StorageTreemap::layout({0, -5}, QRectF(0, 0, 10, 10)).isEmpty());
    EXPECT_TRUE(StorageTreemap::layout({5}, QRectF(0, 0, 0, 10)).isEmpty());
    const auto tiles = StorageTreemap::layout({0, 7, -1}, QRectF(2, 3, 10, 20));
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first().item, 1);
    expectRect(tiles.first().rect, 2, 3, 10, 20);
}

TEST(StorageTreemap, SplitsTwoEqualItemsIntoHalvesInInputOrder)
{
    const auto tiles = StorageTreemap::layout({5, 5}, QRectF(0, 0, 200, 100));
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles.at(0).item, 0);
    EXPECT_EQ(tiles.at(1).item, 1);
    expectRect(tiles.at(0).rect, 0, 0, 100, 100);
    expectRect(tiles.at(1).rect, 100, 0, 100, 100);
}

TEST(StorageTreemap, LaysOutTheSquarifiedExample)
{
    const auto tiles = StorageTreemap::layout({1, 6, 2, 6, 4, 3, 2}, QRectF(0, 0, 6, 4));
    ASSERT_EQ(tiles.size(), 7);
    QList<qsizetype> items;
    for (const TreemapTile& tile : tiles)
        items.append(tile.item);
    EXPECT_EQ(items, (QList<qsizetype>{1, 3, 4, 5, 2, 6, 0}));
    expectRect(tiles.at(0).rect, 0, 0, 3, 2);
    expectRect(tiles.at(1).rect, 0, 2, 3, 2);
    expectRect(tiles.at(2).rect, 3, 0, 12.0 / 7, 7.0 / 3);
    expectRect(tiles.at(3).rect, 3 + 12.0 / 7, 0, 9.0 / 7, 7.0 / 3);
    expectRect(tiles.at(4).rect, 3, 7.0 / 3, 6.0 / 5, 5.0 / 3);
    expectRect(tiles.at(5).rect, 3 + 6.0 / 5, 7.0 / 3, 6.0 / 5, 5.0 / 3);
    expectRect(tiles.at(6).rect, 3 + 12.0 / 5, 7.0 / 3, 3.0 / 5, 5.0 / 3);
    double area = 0;
    for (int first = 0; first < tiles.size(); ++first) {
        area += tiles.at(first).rect.width() * tiles.at(first).rect.height();
        for (int second = first + 1; second < tiles.size(); ++second) {
            const QRectF overlap = tiles.at(first).rect.intersected(tiles.at(second).rect);
            EXPECT_LT(overlap.width() * overlap.height(), 1e-9) << first << " " << second;
        }
    }
    EXPECT_NEAR(area, 24, 1e-9);
}

TEST(StorageTreemap, OrdersTilesLargestFirstKeepingTiesInInputOrder)
{
    // Sizes that differ in low, middle and high bytes, with ties among them.
    const QList<qint64> sizes{3, qint64(1) << 40, 256, 255, qint64(1) << 40, 65536, 3, 256 + (qint64(1) << 40), 1};
    QList<qsizetype> expected;
    for (qsizetype index = 0; index < sizes.size(); ++index)
        expected.append(index);
    std::stable_sort(expected.begin(), expected.end(), [&](qsizetype left, qsizetype right) { return sizes[left] > sizes[right]; });
    QList<qsizetype> order;
    for (const TreemapTile& tile : StorageTreemap::layout(sizes, QRectF(0, 0, 100, 100)))
        order.append(tile.item);
    EXPECT_EQ(order, expected);
}
