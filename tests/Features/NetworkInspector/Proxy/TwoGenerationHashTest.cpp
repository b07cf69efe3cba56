#include "Features/NetworkInspector/Proxy/TwoGenerationHash.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::TwoGenerationHash;

// A full newer generation becomes the older one; what the older held goes,
// and a value read from the older can be brought forward and so survives.
TEST(TwoGenerationHash, AgesInTwoGenerations)
{
    TwoGenerationHash<int, int> cache(2);
    cache.put(1, 10);
    cache.put(2, 20);
    cache.put(2, 21); // a key already there never ages the generation
    EXPECT_EQ(cache.older(1), nullptr);
    cache.put(3, 30);
    ASSERT_NE(cache.older(1), nullptr);
    EXPECT_EQ(cache.newer(1), nullptr);
    EXPECT_EQ(*cache.older(2), 21);
    EXPECT_EQ(*cache.newer(3), 30);
    cache.put(1, *cache.older(1));
    cache.put(4, 40);
    EXPECT_EQ(cache.older(2), nullptr);
    EXPECT_EQ(cache.newer(2), nullptr);
    ASSERT_NE(cache.older(1), nullptr);
    EXPECT_EQ(*cache.older(1), 10);
    cache.clear();
    EXPECT_EQ(cache.older(1), nullptr);
    EXPECT_EQ(cache.newer(4), nullptr);
}
