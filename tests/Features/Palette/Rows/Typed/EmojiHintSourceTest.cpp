#include "Features/Palette/Rows/Typed/EmojiHintSource.h"

#include <gtest/gtest.h>

TEST(EmojiHintSource, OnlyTheThreeWordsAloneGetTheHint)
{
    Features::Palette::EmojiHintSource source;
    for (const char* query : {"emoji", " EMOJIS ", "emoji   picker", "Emoji\nPicker"}) {
        const auto rows = source.answer(QString::fromUtf8(query));
        ASSERT_TRUE(rows && rows->size() == 1) << query;
        EXPECT_EQ(rows->first().id(), QStringLiteral("emoji.hint"));
        EXPECT_EQ(rows->first().fillsQuery(), QStringLiteral(":"));
        EXPECT_EQ(rows->first().scoreOffset(), 100000);
    }
    for (const char* query : {"emoji heart", "emojii", ":rocket", ""})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
}
