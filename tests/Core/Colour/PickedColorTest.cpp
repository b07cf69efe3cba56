#include "Core/Colour/PickedColor.h"

#include <gtest/gtest.h>

using Core::PickedColor;
using Format = PickedColor::Format;

TEST(PickedColor, WritesEachFormatFromTheComponents)
{
    struct Case {
        double red, green, blue;
        const char* hex;
        const char* rgb;
        const char* hsl;
        const char* swiftUI;
    };
    const Case cases[] = {
        {1, 0.5, 0, "#FF8000", "rgb(255, 128, 0)", "hsl(30, 100%, 50%)", "Color(red: 1.000, green: 0.500, blue: 0.000)"},
        {0.5, 0.5, 0.5, "#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)", "Color(red: 0.500, green: 0.500, blue: 0.500)"},
        {1, 1, 0, "#FFFF00", "rgb(255, 255, 0)", "hsl(60, 100%, 50%)", "Color(red: 1.000, green: 1.000, blue: 0.000)"},
        {0, 0, 1, "#0000FF", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)", "Color(red: 0.000, green: 0.000, blue: 1.000)"},
        // Red is the largest and green below blue: 6 is added to the hue.
        {1, 0, 1, "#FF00FF", "rgb(255, 0, 255)", "hsl(300, 100%, 50%)", "Color(red: 1.000, green: 0.000, blue: 1.000)"},
        {1, 1, 1, "#FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)", "Color(red: 1.000, green: 1.000, blue: 1.000)"},
    };
    for (const Case& c : cases) {
        const PickedColor colour{{}, c.red, c.green, c.blue, 1};
        EXPECT_EQ(colour.formatted(Format::hex), QLatin1String(c.hex)) << c.hex;
        EXPECT_EQ(colour.formatted(Format::rgb), QLatin1String(c.rgb)) << c.hex;
        EXPECT_EQ(colour.formatted(Format::hsl), QLatin1String(c.hsl)) << c.hex;
        EXPECT_EQ(colour.formatted(Format::swiftUI), QLatin1String(c.swiftUI)) << c.hex;
    }
}

TEST(PickedColor, KeepsBytesWithinRangeForComponentsOutsideIt)
{
    const PickedColor colour{{}, 1.5, -0.2, 0.5, 1};
    EXPECT_EQ(colour.formatted(Format::hex), QStringLiteral("#FF0080"));
    EXPECT_EQ(colour.formatted(Format::rgb), QStringLiteral("rgb(255, 0, 128)"));
}
