#include "Features/Trash/TrashContents.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr qint64 largest = std::numeric_limits<qint64>::max();
}

TEST(TrashContents, AddsTheKnownSizesAndCountsTheRest)
{
    const struct {
        QList<std::optional<qint64>> sizes;
        Features::Trash::TrashContents contents;
    } cases[] = {
        {{}, {0, std::nullopt, 0}},
        {{1000, std::nullopt, 2000}, {3, 3000, 1}},
        {{std::nullopt}, {1, std::nullopt, 1}},
        {{0}, {1, 0, 0}},
        {{-5, 10}, {2, 10, 1}},
        {{largest, 5}, {2, largest, 0}},
    };
    for (const auto& c : cases) {
        const Features::Trash::TrashContents contents = Features::Trash::TrashContents::fromItemSizes(c.sizes);
        EXPECT_EQ(contents.count, c.contents.count);
        EXPECT_EQ(contents.knownBytes, c.contents.knownBytes);
        EXPECT_EQ(contents.unsizedCount, c.contents.unsizedCount);
    }
}

TEST(TrashContents, DescribesCountAndSize)
{
    const struct {
        Features::Trash::TrashContents contents;
        const char* text;
    } cases[] = {
        {{1, std::nullopt, 1}, "1 item, size unknown"},
        {{2, 0, 2}, "2 items, size unknown"},
        {{2, 1000, 1}, "2 items, at least 1 KB"},
        {{2, 1000, 0}, "2 items, 1 KB"},
        {{0, std::nullopt, 0}, "0 items, size unknown"},
        {{1, 0, 0}, "1 item, 0 bytes"},
        {{3, 12'345'678, 0}, "3 items, 12.3 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.contents.description(), QString::fromUtf8(c.text));
}
