#include "Platform/Random/LinuxRandomSource.h"

#include <gtest/gtest.h>

#include <set>

TEST(LinuxRandomSource, GivesWordsFromTheKernel)
{
    Platform::Linux::LinuxRandomSource source;
    std::set<uint64_t> words;
    for (int i = 0; i < 16; ++i)
        words.insert(source.nextWord());
    // Two equal words among sixteen has a chance of about 2^-57.
    EXPECT_EQ(words.size(), 16u);
}
