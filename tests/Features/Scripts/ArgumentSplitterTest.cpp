#include "Features/Scripts/ArgumentSplitter.h"

#include <gtest/gtest.h>

using Features::Scripts::ArgumentSplitter;
using Failure = ArgumentSplitter::Failure;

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
        Failure failure;
    };
    const Case cases[] = {
        {"'open \\", {Failure::Kind::unclosedQuote, u'\''}},
        {"\"open \\", {Failure::Kind::unclosedQuote, u'"'}},
        {"a \"b", {Failure::Kind::unclosedQuote, u'"'}},
        {"ends\\", {Failure::Kind::trailingBackslash}},
    };
    for (const Case& c : cases) {
        const ArgumentSplitter::Split split = ArgumentSplitter::split(c.text);
        ASSERT_TRUE(std::holds_alternative<Failure>(split)) << c.text.toStdString();
        EXPECT_EQ(std::get<Failure>(split), c.failure) << c.text.toStdString();
    }
}
