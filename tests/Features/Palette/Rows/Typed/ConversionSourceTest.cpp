#include "Features/Palette/Rows/Typed/ConversionSource.h"

#include "Platform/Clipboard/Fake/FakePasteboard.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::ConversionSource;

TEST(ConversionSource, CopiesThePlainNumberOrWithItsUnit)
{
    Platform::Fake::FakePasteboard pasteboard;
    ConversionSource source(pasteboard);
    const auto rows = source.answer(QStringLiteral(" 100 km to m "));
    ASSERT_TRUE(rows && rows->size() == 1);
    const Action& row = rows->first();
    EXPECT_EQ(row.id(), QStringLiteral("command.convert"));
    EXPECT_EQ(row.title(), QStringLiteral("= 100,000 m"));
    EXPECT_EQ(row.subtitle(), QStringLiteral("100 km to m   Return copies 100000"));
    EXPECT_EQ(row.largeText(), QStringLiteral("100,000 m"));
    EXPECT_EQ(row.symbol(), QStringLiteral("arrow.left.arrow.right"));
    EXPECT_EQ(row.group(), QStringLiteral("Convert"));
    EXPECT_EQ(row.scoreOffset(), 100000);
    EXPECT_FALSE(row.remembers());

    row.run()();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("100000"));
    ASSERT_TRUE(row.alternate());
    EXPECT_EQ(row.alternate()->title, QStringLiteral("Copy with Unit"));
    row.alternate()->run();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("100000 m"));

    for (const char* query : {"5 km to kg", "2+2", "hello"})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
}
