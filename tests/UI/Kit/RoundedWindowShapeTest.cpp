#include "UI/Kit/RoundedWindowShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RoundedWindowShape, CutsEachCornerWherePixelCentresFallOutsideItsCircle)
{
    struct Case {
        const char* name;
        QSize size;
        qreal radius;
        std::vector<QPoint> inside;
        std::vector<QPoint> outside;
    };
    const Case cases[] = {
        // Circle about (16, 16): (4, 4)'s centre lies 16.3 away, (5, 5)'s 14.8.
        {"panel card", {100, 60}, 16, {{5, 5}, {16, 0}, {50, 0}, {0, 30}, {94, 54}, {83, 59}}, {{0, 0}, {4, 4}, {95, 55}, {99, 0}, {0, 59}}},
        {"square corners", {30, 20}, 0, {{0, 0}, {29, 0}, {0, 19}, {29, 19}}, {}},
        {"radius larger than half the height is a capsule", {20, 10}, 50, {{0, 5}, {10, 0}, {19, 4}}, {{0, 0}, {19, 9}, {1, 0}}},
        {"odd sides, round", {11, 11}, 5.5, {{5, 0}, {5, 10}, {0, 5}, {10, 5}, {5, 5}}, {{0, 0}, {10, 10}, {0, 10}, {10, 0}}},
    };
    for (const Case& test : cases) {
        const QRegion shape = UI::RoundedWindowShape::region(test.size, test.radius);
        EXPECT_EQ(shape.boundingRect(), QRect(QPoint(0, 0), test.size)) << test.name;
        for (const QPoint point : test.inside)
            EXPECT_TRUE(shape.contains(point)) << test.name << " at " << point.x() << "," << point.y();
        for (const QPoint point : test.outside)
            EXPECT_FALSE(shape.contains(point)) << test.name << " at " << point.x() << "," << point.y();
        // The four corners are cut alike.
        for (int y = 0; y < test.size.height(); ++y) {
            for (int x = 0; x < test.size.width(); ++x) {
                const bool in = shape.contains(QPoint(x, y));
                ASSERT_EQ(in, shape.contains(QPoint(test.size.width() - 1 - x, y))) << test.name << " at " << x << "," << y;
                ASSERT_EQ(in, shape.contains(QPoint(x, test.size.height() - 1 - y))) << test.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(RoundedWindowShape, IsEmptyForAnEmptyWindowAndWholeWithoutCorners)
{
    EXPECT_TRUE(UI::RoundedWindowShape::region(QSize(0, 40), 8).isEmpty());
    EXPECT_EQ(UI::RoundedWindowShape::region(QSize(30, 20), 0), QRegion(0, 0, 30, 20));
}

} // namespace
