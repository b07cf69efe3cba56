#include "Core/Beat/SharedTick.h"

#include "Support/Eventually.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(SharedTick, RunsEachSubscriberUntilItsSubscriptionIsDroppedAndThenHoldsNoTimer)
{
    Core::SharedTick tick;
    EXPECT_FALSE(tick.isRunning());
    int quickRuns = 0;
    int slowRuns = 0;
    auto quick = tick.subscribe(10ms, [&] { ++quickRuns; });
    auto slow = tick.subscribe(20ms, [&] { ++slowRuns; });
    EXPECT_TRUE(tick.isRunning());
    EXPECT_EQ(tick.subscriberCount(), 2);
    ASSERT_TRUE(eventually([&] { return quickRuns >= 4 && slowRuns >= 2; }));

    quick.reset();
    EXPECT_TRUE(tick.isRunning());
    EXPECT_EQ(tick.subscriberCount(), 1);
    slow.reset();
    EXPECT_FALSE(tick.isRunning());
    EXPECT_EQ(tick.period(), 0ms);
    EXPECT_EQ(tick.subscriberCount(), 0);
}

TEST(SharedTick, PeriodFollowsTheShortestSubscriber)
{
    Core::SharedTick tick;
    auto slow = tick.subscribe(2s, [] {});
    EXPECT_EQ(tick.period(), 2s);
    auto readout = tick.subscribe(1s, [] {});
    EXPECT_EQ(tick.period(), 1s);
    auto slower = tick.subscribe(5s, [] {});
    EXPECT_EQ(tick.period(), 1s);
    readout.reset();
    EXPECT_EQ(tick.period(), 2s);
    slow.reset();
    EXPECT_EQ(tick.period(), 5s);
    EXPECT_TRUE(tick.isRunning());
}

TEST(SharedTick, ARunMayDropItsOwnAndAnotherSubscription)
{
    Core::SharedTick tick;
    std::unique_ptr<Core::TickSubscription> other;
    std::unique_ptr<Core::TickSubscription> own;
    int otherRuns = 0;
    int ownRuns = 0;
    // Both fall due on the same beat; whichever runs first drops both.
    own = tick.subscribe(10ms, [&] {
        ++ownRuns;
        own.reset();
        other.reset();
    });
    other = tick.subscribe(10ms, [&] {
        ++otherRuns;
        own.reset();
        other.reset();
    });
    ASSERT_TRUE(eventually([&] { return ownRuns + otherRuns > 0; }));
    EXPECT_EQ(ownRuns + otherRuns, 1);
    EXPECT_FALSE(tick.isRunning());
}

TEST(SharedTick, ASubscriptionOutlivingItsTickIsHarmless)
{
    auto tick = std::make_unique<Core::SharedTick>();
    auto subscription = tick->subscribe(1s, [] {});
    tick.reset();
    subscription.reset();
}

} // namespace
