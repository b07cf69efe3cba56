#include "Features/Wallpaper/UI/WallpaperGrid.h"

#include <gtest/gtest.h>

using Features::Wallpaper::WallpaperGrid;

TEST(WallpaperGrid, FitsColumnsOfOneHundredFiftyToTwoHundredTwentyThatFillTheWidth)
{
    const std::pair<int, int> cases[] = {{100, 150}, {162, 150}, {300, 220}, {400, 188}, {696, 162}, {1000, 154}};
    for (const auto& [viewport, width] : cases) {
        EXPECT_EQ(WallpaperGrid::columnWidth(viewport), width) << viewport;
        const int columns = std::max(1, std::max(162, viewport) / (width + 12));
        EXPECT_LE(columns * (width + 12), std::max(162, viewport)) << viewport;
        EXPECT_GE(width, 150);
        EXPECT_LE(width, 220);
    }
}
