#include "UI/StatusMenu/StatusItemIcon.h"

#include <gtest/gtest.h>

TEST(StatusItemIcon, AwakeVariantHasADotWithAClearGapAroundIt)
{
    const QImage resting = UI::StatusItemIcon::draw(180, false, Qt::black);
    const QImage awake = UI::StatusItemIcon::draw(180, true, Qt::black);
    // The dot's centre (0.88, 0.11) is filled only in the awake variant.
    EXPECT_EQ(qAlpha(resting.pixel(158, 20)), 0);
    EXPECT_EQ(qAlpha(awake.pixel(158, 20)), 255);
    // Between the dot and the roof stays clear.
    EXPECT_EQ(qAlpha(awake.pixel(158, 20 + 24)), 0);
    EXPECT_EQ(qAlpha(awake.pixel(158, 66)), 255);
    // The middle of the door is filled in both.
    EXPECT_EQ(qAlpha(resting.pixel(90, 150)), 255);
    EXPECT_EQ(UI::StatusItemIcon::accessibilityDescription(false), QStringLiteral("Tessary"));
}
