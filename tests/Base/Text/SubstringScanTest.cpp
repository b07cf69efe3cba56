#include "Base/Text/SubstringScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

using Base::SubstringScan;

// Against the standard library's search, on haystacks held exactly (so a
// read past the end shows under the address sanitizer), with needles of
// every length around the 16-byte blocks and places near both ends.
TEST(SubstringScan, FindsWhereAPlainSearchFinds)
{
    std::mt19937 random(16);
    const std::string_view alphabet("aab\0\xff", 5);
    for (int round = 0; round < 4000; ++round) {
        const size_t size = random() % 70;
        std::vector<char> haystack(size);
        for (char& byte : haystack)
            byte = alphabet[random() % alphabet.size()];
        std::string needle;
        const size_t length = 1 + random() % 19;
        if (random() % 2 && length <= size) {
            const size_t from = random() % (size - length + 1);
            needle.assign(haystack.data() + from, length);
        } else {
            for (size_t i = 0; i < length; ++i)
                needle += alphabet[random() % alphabet.size()];
        }
        const SubstringScan scan(QByteArray(needle.data(), qsizetype(needle.size())));
        const std::string_view text(haystack.data(), haystack.size());
        const size_t expected = text.find(needle);
        const char* found = scan.find(haystack.data(), haystack.data() + haystack.size());
        ASSERT_EQ(found ? size_t(found - haystack.data()) : std::string_view::npos, expected)
            << "needle length " << needle.size() << ", haystack " << size;
    }
}

TEST(SubstringScan, EmptyNeedleIsFoundAtTheStart)
{
    const char text[] = "abc";
    EXPECT_EQ(SubstringScan(QByteArray()).find(text + 1, text + 3), text + 1);
    EXPECT_EQ(SubstringScan(QByteArray("abcd")).find(text, text + 3), nullptr);
}
