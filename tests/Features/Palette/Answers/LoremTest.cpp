#include "Features/Palette/Answers/Lorem.h"

#include <gtest/gtest.h>

using Features::Palette::Generator;
using Features::Palette::Lorem;

TEST(Lorem, WritesTheAskedNumberOfWords)
{
    using Unit = Generator::LoremUnit;
    const struct {
        Unit unit;
        int count;
        const char* text;
    } cases[] = {
        {Unit::words, 1, "Lorem."},
        {Unit::words, 5, "Lorem ipsum dolor sit amet."},
        {Unit::words, 10, "Lorem ipsum dolor sit amet consectetur adipiscing elit. Sed do."},
        {Unit::sentences, 3,
            "Lorem ipsum dolor sit amet consectetur adipiscing elit. Sed do eiusmod tempor incididunt ut labore et "
            "dolore magna aliqua. Ut enim ad minim veniam quis."},
        {Unit::words, 0, ""},
        {Unit::paragraphs, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lorem::text(c.unit, c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST(Lorem, WrapsAroundThePassage)
{
    EXPECT_EQ(Lorem::words().size(), 69);
    const QString seventy = Lorem::text(Generator::LoremUnit::words, 70);
    EXPECT_TRUE(seventy.endsWith(QStringLiteral(" Est laborum lorem."))) << seventy.toStdString();
    EXPECT_EQ(seventy.split(u' ').size(), 70);
    EXPECT_EQ(Lorem::text(Generator::LoremUnit::words, 2000).split(u' ').size(), 2000);
}

TEST(Lorem, SeparatesParagraphsWithOneBlankLine)
{
    const QStringList paragraphs = Lorem::text(Generator::LoremUnit::paragraphs, 2).split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs[0].split(u' ').size(), 48);
    EXPECT_EQ(paragraphs[0].count(u'.'), 5);
    EXPECT_TRUE(paragraphs[1].startsWith(
        QStringLiteral("Eu fugiat nulla pariatur excepteur sint occaecat cupidatat non proident sunt in. ")));
    EXPECT_FALSE(paragraphs[1].startsWith(u'\n'));
    EXPECT_EQ(Lorem::text(Generator::LoremUnit::paragraphs, 20), Lorem::text(Generator::LoremUnit::paragraphs, 20));
    EXPECT_FALSE(Lorem::text(Generator::LoremUnit::paragraphs, 20).contains(u','));
}
