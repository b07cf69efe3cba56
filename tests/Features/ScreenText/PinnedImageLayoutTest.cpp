#include "Features/ScreenText/PinnedImageLayout.h"

#include <gtest/gtest.h>

using namespace Features::ScreenText;

TEST(PinnedImageLayout, PinsFitSixTenthsOfTheScreenAndNeverGrowOrShrinkBelowTheMinimum)
{
    struct Case {
        QSizeF natural;
        QSizeF expected;
    };
    const QSizeF screen(1440, 875);
    for (const Case& test : {Case{{2000, 1500}, {700, 525}}, Case{{400, 1200}, {175, 525}}, Case{{20, 20}, {80, 60}},
                             Case{{300, 200}, {300, 200}}}) {
        const QSizeF size = PinnedImageLayout::size(test.natural, screen);
        EXPECT_NEAR(size.width(), test.expected.width(), 1e-9) << test.natural.width();
        EXPECT_NEAR(size.height(), test.expected.height(), 1e-9) << test.natural.width();
    }
}

TEST(PinnedImageLayout, PinsCascadeBy24PointsAndStartAgainAfterEight)
{
    const QRectF screen(0, 25, 1440, 875);
    const QSizeF size(200, 100);
    const QPointF centred(620, 25 + 437.5 - 50);
    EXPECT_EQ(PinnedImageLayout::origin(screen, size, 0), centred);
    EXPECT_EQ(PinnedImageLayout::origin(screen, size, 1), centred + QPointF(24, 24));
    EXPECT_EQ(PinnedImageLayout::origin(screen, size, 8), centred);
    EXPECT_EQ(PinnedImageLayout::origin(screen, size, 19), centred + QPointF(72, 72));
}

TEST(PinnedImageLayout, AResizeKeepsThePinsProportions)
{
    const QSizeF fourByThree(80, 60);
    EXPECT_EQ(PinnedImageLayout::keepAspect({160, 70}, {80, 60}, fourByThree), QSize(160, 120));
    EXPECT_EQ(PinnedImageLayout::keepAspect({90, 120}, {80, 60}, fourByThree), QSize(160, 120));
    EXPECT_EQ(PinnedImageLayout::keepAspect({160, 120}, {80, 60}, fourByThree), QSize(160, 120));
}
