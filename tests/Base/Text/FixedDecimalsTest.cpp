#include "Base/Text/FixedDecimals.h"

#include <gtest/gtest.h>

TEST(FixedDecimals, RoundsAsCDoesWithExactTiesToEven)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {7.25, 1, "7.2"},   {0.25, 1, "0.2"},  {31.25, 1, "31.2"}, {7.35, 1, "7.3"}, // 7.35 lies just below the tie
        {7.75, 1, "7.8"},   {2.5, 0, "2"},     {3.5, 0, "4"},      {1.005, 2, "1.00"},
        {1234567.5, 1, "1234567.5"}, {-0.25, 1, "-0.2"}, {12.0, 2, "12.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::FixedDecimals::text(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}
