#include "Features/Palette/Rows/Typed/CalculatorSource.h"

#include "Platform/Clipboard/Fake/FakePasteboard.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::CalculatorSource;

TEST(CalculatorSource, AnswersACalculationWithOneRowThatCopiesThePlainNumber)
{
    const struct {
        const char* query;
        const char* title;
        const char* subtitle;
        std::optional<QString> requirement;
        const char* copied; // empty: the row runs nothing
    } cases[] = {
        {"  2+2\t", "= 4", "2+2   Return copies 4", std::nullopt, "4"},
        {"1234*1000", "= 1,234,000", "1234*1000   Return copies 1234000", std::nullopt, "1234000"},
        {"1/0", "Cannot divide by zero", "1/0", QStringLiteral("No answer"), ""},
    };
    for (const auto& c : cases) {
        Platform::Fake::FakePasteboard pasteboard;
        CalculatorSource source(pasteboard);
        const auto rows = source.answer(QString::fromUtf8(c.query));
        ASSERT_TRUE(rows && rows->size() == 1) << c.query;
        const Action& row = rows->first();
        EXPECT_EQ(row.id(), QStringLiteral("command.calculate"));
        EXPECT_EQ(row.title(), QString::fromUtf8(c.title)) << c.query;
        EXPECT_EQ(row.subtitle(), QString::fromUtf8(c.subtitle)) << c.query;
        EXPECT_EQ(row.requirement(), c.requirement) << c.query;
        EXPECT_EQ(row.group(), QStringLiteral("Calculator"));
        EXPECT_EQ(row.scoreOffset(), 100000);
        EXPECT_FALSE(row.remembers());
        if (*c.copied == '\0') {
            EXPECT_FALSE(row.run()) << "a failure has nothing to run";
            EXPECT_FALSE(row.largeText());
            continue;
        }
        EXPECT_EQ(row.largeText(), row.title().mid(2));
        row.run()();
        EXPECT_EQ(pasteboard.text(), QString::fromUtf8(c.copied)) << c.query;
    }
}

TEST(CalculatorSource, PassesOnTextThatIsNoCalculation)
{
    Platform::Fake::FakePasteboard pasteboard;
    CalculatorSource source(pasteboard);
    for (const char* query : {"", "hello", "5 km to mi", ":smile"})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
}
