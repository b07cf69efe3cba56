#include "Base/Threads/AfterQuiet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using QuietClock = std::chrono::steady_clock;

// When each run came, for a test to hold against its armings.
struct RunTimes {
    std::mutex lock;
    std::vector<QuietClock::time_point> times;

    void add()
    {
        std::lock_guard guard(lock);
        times.push_back(QuietClock::now());
    }
    size_t count()
    {
        std::lock_guard guard(lock);
        return times.size();
    }
    QuietClock::time_point at(size_t index)
    {
        std::lock_guard guard(lock);
        return times.at(index);
    }
    bool waitFor(size_t wanted)
    {
        const auto giveUp = QuietClock::now() + 5s;
        while (count() < wanted && QuietClock::now() < giveUp)
            std::this_thread::sleep_for(5ms);
        return count() >= wanted;
    }
};

} // namespace

// Arming again while it waits puts the run off: it comes no sooner than the
// quiet after the last arming. After a run it can be armed anew and runs again.
TEST(AfterQuiet, RunsOnceQuietHasLastedFromTheLastArming)
{
    constexpr auto quiet = 150ms;
    RunTimes runs;
    Base::AfterQuiet after(QStringLiteral("test"), quiet, [&] { runs.add(); });
    after.arm();
    QuietClock::time_point lastArmed = QuietClock::now();
    for (int again = 0; again < 4; ++again) {
        std::this_thread::sleep_for(60ms);
        lastArmed = QuietClock::now();
        after.arm();
    }
    ASSERT_TRUE(runs.waitFor(1));
    EXPECT_GE(runs.at(0), lastArmed + quiet);
    const QuietClock::time_point armedAgain = QuietClock::now();
    after.arm();
    ASSERT_TRUE(runs.waitFor(2));
    EXPECT_GE(runs.at(1), armedAgain + quiet);
    std::this_thread::sleep_for(2 * quiet);
    EXPECT_EQ(runs.count(), 2u);
}

TEST(AfterQuiet, CancelledOrDroppedBeforeItIsDueRunsNothing)
{
    std::atomic<int> runs = 0;
    {
        Base::AfterQuiet dropped(QStringLiteral("test"), 10s, [&] { ++runs; });
        dropped.arm();
    }
    Base::AfterQuiet cancelled(QStringLiteral("test"), 10s, [&] { ++runs; });
    cancelled.arm();
    cancelled.cancel();
    cancelled.arm();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(runs, 0);
}
