#include "Platform/Hardware/CPU/CPUBreakdown.h"
#include "Platform/Hardware/CPU/CPUTicks.h"

#include <gtest/gtest.h>

#include <limits>

using Platform::CPUBreakdown;
using Platform::CPUTicks;

TEST(CPUTicksTest, BusyFractionAndSplitOfOneInterval)
{
    const CPUTicks earlier{1000, 500, 2000, 100};
    // Δuser 60, Δsystem 30, Δidle 100, Δnice 10: Δtotal 200.
    const CPUTicks later{1060, 530, 2100, 110};
    EXPECT_DOUBLE_EQ(*CPUTicks::usage(earlier, later), 0.5);
    const std::optional<CPUBreakdown> split = CPUBreakdown::between(earlier, later);
    ASSERT_TRUE(split);
    EXPECT_DOUBLE_EQ(split->user, 0.35);
    EXPECT_DOUBLE_EQ(split->system, 0.15);
    EXPECT_DOUBLE_EQ(split->idle, 0.5);

    // Δtotal 200, Δidle 50.
    EXPECT_DOUBLE_EQ(*CPUTicks::usage({0, 0, 0, 0}, {100, 50, 50, 0}), 0.75);
}

TEST(CPUTicksTest, IntervalsWithoutProgressOrAcrossAWrapGiveNothing)
{
    const CPUTicks reading{100, 100, 100, 100};
    EXPECT_FALSE(CPUTicks::usage(reading, reading));
    EXPECT_FALSE(CPUBreakdown::between(reading, reading));

    // The idle counter went round: the total appears to shrink, that interval
    // gives nothing and the next one is measured again.
    const quint64 top = std::numeric_limits<quint64>::max();
    const CPUTicks beforeWrap{100, 100, top - 10, 0};
    const CPUTicks afterWrap{110, 110, 5, 0};
    const CPUTicks next{120, 120, 25, 0};
    EXPECT_FALSE(CPUTicks::usage(beforeWrap, afterWrap));
    EXPECT_FALSE(CPUBreakdown::between(beforeWrap, afterWrap));
    EXPECT_DOUBLE_EQ(*CPUTicks::usage(afterWrap, next), 0.5);
}

TEST(CPUTicksTest, SummedCountersNearTheTopDoNotOverflow)
{
    const quint64 big = std::numeric_limits<quint64>::max() / 2;
    EXPECT_DOUBLE_EQ(*CPUTicks::usage({big, big, 0, 0}, {big + 10, big + 10, 20, 0}), 0.5);
}
