#include "Base/Threads/AfterQuiet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool waitUntil(const std::atomic<int>& runs, int wanted)
{
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (runs < wanted && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    return runs >= wanted;
}

} // namespace

// Arming again while it waits puts the run off; after a run it can be armed
// anew and runs again.
TEST(AfterQuiet, RunsOnceQuietHasLastedFromTheLastArming)
{
    std::atomic<int> runs = 0;
    Base::AfterQuiet after(QStringLiteral("test"), 150ms, [&] { ++runs; });
    after.arm();
    for (int again = 0; again < 4; ++again) {
        std::this_thread::sleep_for(60ms);
        after.arm();
    }
    // 240 ms have passed since the first arming, under 150 since the last.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(waitUntil(runs, 1));
    after.arm();
    ASSERT_TRUE(waitUntil(runs, 2));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(runs, 2);
}

TEST(AfterQuiet, CancelledOrDroppedBeforeItIsDueRunsNothing)
{
    std::atomic<int> runs = 0;
    {
        Base::AfterQuiet dropped(QStringLiteral("test"), 50ms, [&] { ++runs; });
        dropped.arm();
    }
    Base::AfterQuiet cancelled(QStringLiteral("test"), 50ms, [&] { ++runs; });
    cancelled.arm();
    cancelled.cancel();
    cancelled.arm();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(runs, 0);
}
