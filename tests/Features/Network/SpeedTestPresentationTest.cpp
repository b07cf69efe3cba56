#include "Features/Network/SpeedTestPresentation.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Features::Network;

TEST(SpeedTestPresentation, MegabitsTakeTwoDecimalsBelowTenOnTheUnroundedValue)
{
    const QList<std::pair<double, QString>> rates{{1'234'567, "9.88"}, {1'250'000, "10.0"}, {1'249'500, "10.00"},
                                                  {12'345'678, "98.8"}, {0, "0.00"}, {-5, "0.00"}};
    for (const auto& [bytesPerSecond, text] : rates)
        EXPECT_EQ(SpeedTestPresentation::megabits(bytesPerSecond), text) << bytesPerSecond;
    EXPECT_EQ(SpeedTestPresentation::milliseconds(0.0234), "23");
    EXPECT_EQ(SpeedTestPresentation::milliseconds(0.0016), "2");
}

TEST(SpeedTestPresentation, NamesTheServerTheTestUses)
{
    EXPECT_EQ(SpeedTestPresentation::serverName(QUrl("https://speed.cloudflare.com")), "Cloudflare");
    EXPECT_EQ(SpeedTestPresentation::serverName(QUrl("https://speed.example.net:8443/")), "speed.example.net");
}
