#include "Features/SystemMonitor/Section/PercentText.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using Features::SystemMonitor::PercentText;

TEST(PercentText, RoundsHalvesAwayFromZeroAndNeverClamps)
{
    const struct {
        double fraction;
        const char* text;
    } cases[] = {
        {0.125, "13%"}, {0.004, "0%"},    {0.005, "1%"},    {0.995, "100%"}, {1.0, "100%"},
        {1.05, "105%"}, {2.35, "235%"},   {0.423, "42%"},   {-0.004, "0%"},  {-0.005, "-1%"},
        {std::numeric_limits<double>::quiet_NaN(), "\u2014"}, {std::numeric_limits<double>::infinity(), "\u2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentText::of(c.fraction), QString::fromUtf8(c.text)) << c.fraction;
    EXPECT_EQ(PercentText::orDash(std::nullopt), QStringLiteral("\u2014"));
    EXPECT_EQ(PercentText::orDash(0.5), QStringLiteral("50%"));
}
