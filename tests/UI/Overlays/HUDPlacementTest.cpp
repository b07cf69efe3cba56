#include "UI/Overlays/HUDPlacement.h"

#include <gtest/gtest.h>

TEST(HUDPlacement, SitsCentredFourteenPercentAboveTheBottom)
{
    // 14% of 800 is 112: the lower edge is at 688.
    EXPECT_EQ(UI::HUDPlacement::frame({200, 40}, {0, 0, 1000, 800}), QRect(400, 648, 200, 40));
    // A panel at the top and a second screen to the right.
    EXPECT_EQ(UI::HUDPlacement::frame({201, 40}, {1920, 32, 1280, 992}), QRect(2460, 845, 201, 40));
}

TEST(HUDPlacement, FollowsThePointerElseThePrimaryScreen)
{
    const QList<UI::HUDPlacement::Screen> screens{
        {{0, 0, 1920, 1080}, {0, 32, 1920, 1048}},
        {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1000}},
    };
    EXPECT_EQ(UI::HUDPlacement::area({2000, 500}, screens, 0), QRect(1920, 0, 1280, 1000));
    EXPECT_EQ(UI::HUDPlacement::area({100, 100}, screens, 1), QRect(0, 32, 1920, 1048));
    EXPECT_EQ(UI::HUDPlacement::area({-50, 5000}, screens, 0), QRect(0, 32, 1920, 1048));
    EXPECT_EQ(UI::HUDPlacement::area({-50, 5000}, screens, 1), QRect(1920, 0, 1280, 1000));
    EXPECT_EQ(UI::HUDPlacement::area({0, 0}, {}, -1), std::nullopt);
}
