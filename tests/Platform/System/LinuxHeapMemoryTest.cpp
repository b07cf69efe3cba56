#include "Platform/System/LinuxHeapMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include <malloc.h>

namespace {

// The allocator's heaps, as its own report lists them.
int heapCount()
{
    char* report = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&report, &length);
    malloc_info(0, stream);
    fclose(stream);
    int heaps = 0;
    for (const char* at = report; (at = std::strstr(at, "<heap nr=")); ++at)
        ++heaps;
    std::free(report);
    return heaps;
}

} // namespace

TEST(LinuxHeapMemory, ThreadsBusyAtOnceShareTheCappedHeaps)
{
    const int before = heapCount();
    Platform::Linux::LinuxHeapMemory().limitThreadHeaps(2);

    constexpr int threads = 8;
    std::latch allHold(threads);
    std::vector<std::thread> busy;
    for (int index = 0; index < threads; ++index) {
        busy.emplace_back([&allHold] {
            // Written through, so the block is really taken.
            volatile char* block = static_cast<char*>(std::malloc(4096));
            block[0] = 1;
            allHold.arrive_and_wait();
            std::free(const_cast<char*>(block));
        });
    }
    for (std::thread& thread : busy)
        thread.join();

    EXPECT_LE(heapCount(), std::max(before, 2));
}
