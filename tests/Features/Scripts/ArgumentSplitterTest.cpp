#include "Features/Scripts/ArgumentSplitter.h"

#include <gtest/gtest.h>

using Features::Scripts::ArgumentSplitter;
using SplitFailure = ArgumentSplitter::Failure;

TEST(ArgumentSplitter, SplitsAsAShellWouldWithoutExpandingAnything)
{
    struct Case {
        QString text;
        QStringList words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {" a \t\t b  ", {"a", "b"}},
        {"a \"\" b", {"a", "", "b"}},
        {"''", {""}},
        {"plain\"dou ble\"'sin gle'", {"plain" "dou ble" "sin gle"}},
        {"a\\ b \\\"q", {"a b", "\"q"}},
        {"\"\\n \\\" \\\\\"", {"\\n \" \\"}},
        {"'\\ \" $HOME'", {"\\ \" $HOME"}},
        {"$(rm -rf ~) `x` *", {"$(rm", "-rf", "~)", "`x`", "*"}},
        {"one\ntwo\r\nthree", {"one", "two", "three"}},
        {"\\\r\n", {"\r\n"}},
    };
    for (const Case& c : cases) {
        const ArgumentSplitter::Split split = ArgumentSplitter::split(c.text);
        ASSERT_TRUE(std::holds_alternative<QStringList>(split)) << c.text.toStdString();
        EXPECT_EQ(std::get<QStringList>(split), c.words) << c.text.toStdString();
    }
}

TEST(ArgumentSplitter, UnclosedQuotesAndATrailingBackslashFail)
{
    struct Case {
        QString text;
        SplitFailure failure;
    };
    const Case cases[] = {
        {"'open \\", {SplitFailure::Kind::unclosedQuote, u'\''}},
        {"\"open \\", {SplitFailure::Kind::unclosedQuote, u'"'}},
        {"a \"b", {SplitFailure::Kind::unclosedQuote, u'"'}},
        {"ends\\", {SplitFailure::Kind::trailingBackslash}},
    };
    for (const Case& c : cases) {
        const ArgumentSplitter::Split split = ArgumentSplitter::split(c.text);
        ASSERT_TRUE(std::holds_alternative<SplitFailure>(split)) << c.text.toStdString();
        EXPECT_EQ(std::get<SplitFailure>(split), c.failure) << c.text.toStdString();
    }
}
