#include "Features/Palette/Rows/Typed/EmojiSource.h"

#include "Platform/Clipboard/Fake/FakePasteboard.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::EmojiSource;

TEST(EmojiSource, GivesAtMostTwentyFourRowsEachOneBelowTheLast)
{
    Platform::Fake::FakePasteboard pasteboard;
    EmojiSource source(pasteboard, [] { return false; }, {});
    const auto rows = source.answer(QStringLiteral(":face"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 24);
    for (qsizetype index = 0; index < rows->size(); ++index) {
        const Action& row = rows->at(index);
        EXPECT_EQ(row.scoreOffset(), 100000 - index);
        EXPECT_TRUE(row.id().startsWith(QLatin1String("emoji."))) << row.id().toStdString();
        EXPECT_EQ(row.title(), row.title().section(QStringLiteral("   "), 0, 0) + QStringLiteral("   ") + row.id().mid(6));
        EXPECT_FALSE(row.remembers());
        EXPECT_TRUE(row.keywords().isEmpty());
    }
    EXPECT_EQ(rows->last().scoreOffset(), 99977);

    for (const char* query : {"face", "emoji", "2+2"})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
    const auto none = source.answer(QStringLiteral("emoji qqqqzz"));
    ASSERT_TRUE(none) << "an emoji query ends the chain even with nothing found";
    EXPECT_TRUE(none->isEmpty());
}

TEST(EmojiSource, TypesWhenTrustedAndCopiesOtherwise)
{
    const struct {
        bool trusted;
        bool canType;
        const char* subtitle;
        bool types;
    } cases[] = {
        {true, true, "Return types it, Ctrl+Return copies", true},
        {false, true, "Return copies it", false},
        {true, false, "Return copies it", false}, // no way to type in this session
    };
    for (const auto& c : cases) {
        Platform::Fake::FakePasteboard pasteboard;
        int trustReads = 0;
        QStringList typed;
        EmojiSource source(
            pasteboard,
            [&] {
                ++trustReads;
                return c.trusted;
            },
            c.canType ? EmojiSource::Type([&typed](const QString& text) { typed.append(text); }) : EmojiSource::Type());
        const auto rows = source.answer(QStringLiteral("emoji heart"));
        ASSERT_TRUE(rows && rows->size() > 1);
        EXPECT_LE(trustReads, 1) << "trust is read once per query";
        const Action& first = rows->first();
        const QString character = first.title().section(QStringLiteral("   "), 0, 0);
        EXPECT_EQ(first.subtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(first.needsFrontmostApp(), c.types);

        first.run()();
        EXPECT_EQ(typed, c.types ? QStringList{character} : QStringList{});
        EXPECT_EQ(pasteboard.text(), c.types ? std::nullopt : std::optional(character));

        ASSERT_TRUE(first.alternate());
        EXPECT_EQ(first.alternate()->title, QStringLiteral("Copy"));
        first.alternate()->run();
        EXPECT_EQ(pasteboard.text(), character);
    }
}
