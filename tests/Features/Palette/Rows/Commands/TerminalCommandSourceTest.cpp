#include "Features/Palette/Rows/Commands/TerminalCommandSource.h"

#include "Features/Palette/Rows/StandInTerminal.h"
#include "Shell/Services/ServiceDirectory.h"

#include <gtest/gtest.h>

using Features::Palette::StandInTerminal;
using Features::Palette::TerminalCommandSource;

TEST(TerminalCommandSource, AGreaterThanSignRunsTheRestAndABareOneAnswersWithNothing)
{
    StandInTerminal terminal;
    Shell::ServiceDirectory services;
    services.provide<Shell::Terminal>(terminal);
    services.seal();
    TerminalCommandSource source{Shell::ServiceRef<Shell::Terminal>(services)};
    const struct {
        const char* query;
        std::optional<int> rows; // nothing: the query is passed on
        const char* subtitle;
    } cases[] = {
        {">", 0, ""},
        {">   ", 0, ""},
        {" \t> \t", 0, ""},
        {"  > ls -la  ", 1, "ls -la"},
        {">printf 'a  b' > \"x y\"", 1, "printf 'a  b' > \"x y\""},
        {"ls > out", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = source.answer(QString::fromUtf8(c.query));
        ASSERT_EQ(rows.has_value(), c.rows.has_value()) << c.query;
        if (!rows)
            continue;
        ASSERT_EQ(rows->size(), *c.rows) << c.query;
        if (rows->isEmpty())
            continue;
        const Shell::Action& row = rows->first();
        EXPECT_EQ(row.id(), QStringLiteral("command.terminal"));
        EXPECT_EQ(row.title(), QStringLiteral("Run in Terminal"));
        EXPECT_EQ(row.subtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(row.group(), QStringLiteral("Terminal"));
        EXPECT_EQ(row.scoreOffset(), 100000);
        EXPECT_FALSE(row.remembers());
        row.run()();
        EXPECT_EQ(terminal.ran.last(), QString::fromUtf8(c.subtitle)) << "the command reaches the terminal as typed";
    }
    terminal.shownName = QStringLiteral("Default terminal");
    EXPECT_EQ(source.answer(QStringLiteral("> ls"))->first().title(), QStringLiteral("Run in Default terminal"))
        << "the name is read at every keystroke";
}

TEST(TerminalCommandSource, WithNoTerminalInTheBuildACommandAnswersWithNothing)
{
    Shell::ServiceDirectory services;
    services.seal();
    TerminalCommandSource source{Shell::ServiceRef<Shell::Terminal>(services)};
    const std::optional<QList<Shell::Action>> rows = source.answer(QStringLiteral("> ls"));
    ASSERT_TRUE(rows.has_value()) << "a terminal command is still no web search";
    EXPECT_TRUE(rows->isEmpty());
}
