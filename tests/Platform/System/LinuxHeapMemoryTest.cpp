#include "Platform/System/LinuxHeapMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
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

// Started again for GLib's slices, the program takes the setting out of the
// environment, so that what it starts gets the person's own; a setting of
// the person's own is kept, and the program goes on without starting again.
TEST(LinuxHeapMemory, SlicesSettingIsOursOnlyAcrossTheStartAgain)
{
    struct Case {
        const char* name;
        const char* startedForSlices;
        const char* slices;
        const char* slicesAfter;
    };
    const Case cases[] = {
        {"started again", "1", "always-malloc", nullptr},
        {"the person's own", nullptr, "debug-blocks", "debug-blocks"},
        {"the person's own, empty", nullptr, "", ""},
    };
    const char* const kept = std::getenv("G_SLICE");
    const std::string keptSlices = kept ? kept : "";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.startedForSlices)
            ::setenv("TESSARY_STARTED_FOR_SLICES", each.startedForSlices, 1);
        ::setenv("G_SLICE", each.slices, 1);
        Platform::Linux::LinuxHeapMemory().takeLibraryBlocksFromHeaps();
        EXPECT_EQ(std::getenv("TESSARY_STARTED_FOR_SLICES"), nullptr);
        const char* after = std::getenv("G_SLICE");
        if (each.slicesAfter)
            EXPECT_STREQ(after, each.slicesAfter);
        else
            EXPECT_EQ(after, nullptr);
    }
    if (kept)
        ::setenv("G_SLICE", keptSlices.c_str(), 1);
    else
        ::unsetenv("G_SLICE");
}
