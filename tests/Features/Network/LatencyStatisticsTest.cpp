#include "Features/Network/LatencyStatistics.h"

#include <gtest/gtest.h>

using namespace Features::Network;

TEST(LatencyStatistics, MedianSortsACopyAndJitterKeepsTheOrderTaken)
{
    struct Case {
        QList<double> samples;
        double median;
        double jitter;
    };
    const QList<Case> cases{
        {{}, 0, 0},
        {{0.042}, 0.042, 0},
        {{3, 1, 2}, 2, 1.5},
        {{4, 1, 3, 2}, 2.5, 2},
        {{10, 20, 15}, 15, 7.5},
        {{20, 10, 15}, 15, 7.5},
        {{10, 15, 20}, 15, 5},
    };
    for (const Case& c : cases) {
        const QList<double> before = c.samples;
        EXPECT_DOUBLE_EQ(LatencyStatistics::median(c.samples), c.median);
        EXPECT_DOUBLE_EQ(LatencyStatistics::jitter(c.samples), c.jitter);
        EXPECT_EQ(c.samples, before);
    }
}
