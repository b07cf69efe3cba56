#include "Features/Palette/Answers/RandomDraw.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <QHash>

#include <limits>

using Features::Palette::RandomDraw;

TEST(RandomDraw, DrawsAgainForWordsThatWouldBiasTheResult)
{
    // 2^64 mod 3 is 1: the one word whose product's low half is below it is
    // refused (word 0), every other is taken.
    Platform::Fake::FakeRandomSource source;
    source.queue({0, 0xffffffffffffffffull});
    RandomDraw draw(source);
    EXPECT_EQ(draw.below(3), 2u);
    EXPECT_EQ(source.drawn(), 2);

    source.queue({0x5555555555555556ull});
    EXPECT_EQ(draw.below(3), 1u);
    EXPECT_EQ(source.drawn(), 3);
}

TEST(RandomDraw, CoversTheWholeSignedRangeWithoutOverflow)
{
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);

    // The full range is one word as it stands.
    source.queue({0x8000000000000000ull, 0x7fffffffffffffffull});
    EXPECT_EQ(draw.between(lowest, highest), lowest);
    EXPECT_EQ(draw.between(lowest, highest), highest);

    // The top word of a range lands on its high end.
    source.queue({0xffffffffffffffffull, 0xffffffffffffffffull});
    EXPECT_EQ(draw.between(lowest, 0), 0);
    EXPECT_EQ(draw.between(-1, highest), highest);
    EXPECT_EQ(draw.between(7, 7), 7);
}

TEST(RandomDraw, GivesEachValueOfASmallRangeAsOften)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    QHash<int64_t, int> counts;
    constexpr int draws = 110000;
    for (int i = 0; i < draws; ++i)
        ++counts[draw.between(-5, 5)];
    ASSERT_EQ(counts.size(), 11);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        EXPECT_GE(it.key(), -5);
        EXPECT_LE(it.key(), 5);
        // 10000 expected, a standard deviation of about 95.
        EXPECT_NEAR(it.value(), draws / 11, 500) << it.key();
    }
}

TEST(RandomDraw, ShufflesEveryCharacterIntoPlace)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    QString text = QStringLiteral("abcdefgh");
    draw.shuffle(text);
    QString sorted = text;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, QStringLiteral("abcdefgh"));

    // The last step may swap the first two; a draw for each step but the one
    // that could only leave the first character where it is.
    source.queue({0});
    const int before = source.drawn();
    QString pair = QStringLiteral("ab");
    draw.shuffle(pair);
    EXPECT_EQ(pair, QStringLiteral("ba"));
    EXPECT_EQ(source.drawn() - before, 1);
    EXPECT_EQ(draw.bytes(5).size(), 5);
    EXPECT_TRUE(draw.bytes(0).isEmpty());
}
