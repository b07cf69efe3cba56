#include "Platform/LazyBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::atomic<int> made{0};

struct CountedBackend {
    explicit CountedBackend(int value)
        : value(value)
    {
        ++made;
        // Slow to make, so that racing callers overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int value;
};

TEST(LazyBackend, IsMadeOnFirstUseOnceWhicheverThreadAsksFirst)
{
    made = 0;
    Platform::LazyBackend<CountedBackend> backend;
    EXPECT_EQ(made, 0) << "nothing is made before it is asked for";

    std::vector<const CountedBackend*> seen(8);
    std::vector<std::thread> callers;
    for (size_t i = 0; i < seen.size(); ++i)
        callers.emplace_back([&, i] { seen[i] = &backend.get(int(i)); });
    for (std::thread& caller : callers)
        caller.join();

    EXPECT_EQ(made, 1);
    for (const CountedBackend* each : seen)
        EXPECT_EQ(each, seen.front());
    EXPECT_EQ(&backend.get(99), seen.front()) << "later arguments make nothing new";
    EXPECT_NE(seen.front()->value, 99);
}

} // namespace
