#include "Features/WaterReminder/UI/WaterCharacterArt.h"

#include "Features/WaterReminder/WaterCharacterPose.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Features::WaterReminder;

TEST(WaterCharacterArt, TheBubbleAndBoxStandWhereTheyShould)
{
    // A 132 x 160 view, y downwards.
    const QRectF bounds(0, 0, 132, 160);
    EXPECT_EQ(WaterCharacterArt::figureBox(bounds), QRectF(10, 30, 112, 130));
    EXPECT_EQ(WaterCharacterArt::bubbleRect(bounds), QRectF(0, 0, 132, 40));
    EXPECT_EQ(WaterCharacterArt::bubbleBody(bounds), QRectF(2, 3, 128, 30));
    EXPECT_EQ(WaterCharacterArt::bubbleTailTip(bounds), QPointF(76, 40));
}

TEST(WaterCharacterArt, GlassWaterEyesAndSplash)
{
    const std::optional<double> surface = WaterCharacterArt::waterSurface(-1.9733, 0.5955);
    ASSERT_TRUE(surface);
    EXPECT_NEAR(*surface, -1.0639, 1e-3);
    EXPECT_FALSE(WaterCharacterArt::waterSurface(-1.9733, 0.01));
    EXPECT_NEAR(WaterCharacterArt::eyeHeight(0.6), 4, 1e-12);
    EXPECT_NEAR(WaterCharacterArt::eyeHeight(1), 1.4, 1e-12);
    EXPECT_FALSE(WaterCharacterArt::splashDrop(0, 0.02));
    EXPECT_FALSE(WaterCharacterArt::splashDrop(0, 0.98));
    const std::optional<QPointF> drop = WaterCharacterArt::splashDrop(0, 0.5);
    ASSERT_TRUE(drop);
    EXPECT_NEAR(drop->x(), 8, 1e-12);
    EXPECT_NEAR(drop->y(), -7.5, 1e-12);
}

TEST(WaterCharacterArt, NothingAtAllBelowAThousandthOfOpacity)
{
    WaterCharacterPose pose = WaterCharacterPose::still(0.5);
    pose.opacity = 0.001;
    const QImage image = WaterCharacterArt::render(pose, QSizeF(132, 160), 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    pose.opacity = 1;
    const QImage shown = WaterCharacterArt::render(pose, QSizeF(132, 160), 2);
    EXPECT_EQ(shown.size(), QSize(264, 320));
    EXPECT_GT(qAlpha(shown.pixel(132, 20)), 200) << "the bubble's middle";
}
