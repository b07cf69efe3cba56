#include "Shell/Palette/CommandParser.h"

#include <gtest/gtest.h>

using Shell::CommandParser;
using Shell::ParsedCommand;

namespace {

struct ParseCase {
    const char* text;
    std::optional<ParsedCommand> expected;
};

} // namespace

TEST(CommandParser, ReadsTypedCommands)
{
    const ParseCase cases[] = {
        {"Volume 50%", ParsedCommand::volume(50)},
        {"vol 50", ParsedCommand::volume(50)},
        {"sound +50", ParsedCommand::volume(50)},
        {"volume 100", ParsedCommand::volume(100)},
        {"volume 101", std::nullopt},
        {"volume 000000000000000050", ParsedCommand::volume(50)},
        {"volume 0000000000000000050", std::nullopt},
        {"volume -5", std::nullopt},
        {"volume 50 %", std::nullopt},
        {"volume", std::nullopt},
        {"screen 0", ParsedCommand::brightness(0)},
        {"KEEP AWAKE UNTIL 5 PM", ParsedCommand::keepAwakeUntil(17, 0)},
        {"awake till 12am", ParsedCommand::keepAwakeUntil(0, 0)},
        {"caffeine until 9:05", ParsedCommand::keepAwakeUntil(9, 5)},
        {"awake until 17", std::nullopt},
        {"awake at 10:30", std::nullopt},
        {"keep awake", std::nullopt},
        {"awake 90", ParsedCommand::keepAwake(5400)},
        {"keep awake for 1.5 hours", ParsedCommand::keepAwake(5400)},
        {"caffeinate 2h", ParsedCommand::keepAwake(7200)},
        {"awake 24h", ParsedCommand::keepAwake(86400)},
        {"awake 24.1h", std::nullopt},
        {"awake 1440.01", std::nullopt},
        {"awake 1", ParsedCommand::keepAwake(60)},
        {"awake 0.99", std::nullopt},
        {"awake 0.5", std::nullopt},
        {"awake 25h", std::nullopt},
        {"awake 5 days", std::nullopt},
        {"kill 8080", ParsedCommand::port(8080)},
        {"free port 8080", ParsedCommand::port(8080)},
        {"stop port 8080", ParsedCommand::port(8080)},
        {"stop 8080", std::nullopt},
        {"port 0", std::nullopt},
        {"kill port 1", ParsedCommand::port(1)},
        {"port 65535", ParsedCommand::port(65535)},
        {"port 65536", std::nullopt},
        {"port 70000", std::nullopt},
        {"share port 3000", ParsedCommand::share(3000)},
        {"share 3000 4000", std::nullopt},
        {"uninstall  Some App ", ParsedCommand::uninstall("Some App")},
        {"Uninstall ../../etc", ParsedCommand::uninstall("../../etc")},
        {"uninstall", std::nullopt},
        {"   ", std::nullopt},
        {"\n\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const ParseCase& entry : cases)
        EXPECT_EQ(CommandParser::parse(QString::fromUtf8(entry.text)), entry.expected) << entry.text;
}

TEST(CommandParser, ReadsClockTimes)
{
    using Time = std::optional<std::pair<int, int>>;
    const std::pair<QStringList, Time> cases[] = {
        {{"5pm"}, std::pair(17, 0)},     {{"5:30", "pm"}, std::pair(17, 30)}, {{"12am"}, std::pair(0, 0)},
        {{"12pm"}, std::pair(12, 0)},    {{"17:30"}, std::pair(17, 30)},      {{"9:05"}, std::pair(9, 5)},
        {{"17"}, Time()},                {{"13pm"}, Time()},                  {{"5:60"}, Time()},
        {{"005:30"}, Time()},            {{"0am"}, Time()},                   {{"24:00"}, Time()},
        {{"1:2:3"}, Time()},             {{":30"}, Time()},                   {{"1:30:15pm"}, Time()},
        {{"1pm"}, std::pair(13, 0)},     {{"0:30"}, std::pair(0, 30)},        {{"23:59"}, std::pair(23, 59)},
    };
    for (const auto& [words, expected] : cases)
        EXPECT_EQ(CommandParser::clock(words), expected) << words.join(' ').toStdString();
}

TEST(CommandParser, RecognisesOnlyWebAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"example.com", "https://example.com"},
        {"Docs.Example.io/Path?q=1", "https://docs.example.io/Path?q=1"},
        {"HTTP://example.org/x", "http://example.org/x"},
        {"https://localhost:8080/", "https://localhost:8080/"},
        {"example.local", nullptr},
        {"me", nullptr},
        {"name.com:8080", nullptr},
        {"me@example.com", nullptr},
        {"192.168.1.1", nullptr},
        {"example.com.", nullptr},
        {"exa_mple.com", nullptr},
        {"example .com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        const auto url = CommandParser::url(QString::fromUtf8(text));
        if (expected) {
            ASSERT_TRUE(url) << text;
            EXPECT_EQ(url->toString(), QString::fromUtf8(expected)) << text;
        } else {
            EXPECT_FALSE(url) << text;
        }
    }
    EXPECT_EQ(CommandParser::parse(" example.dev "), ParsedCommand::openURL(QUrl("https://example.dev")));
}

TEST(CommandParser, VerbsAreTheSeventeenCommandWords)
{
    EXPECT_EQ(CommandParser::verbs().size(), 17);
    EXPECT_TRUE(CommandParser::verbs().contains("uninstall"));
    EXPECT_TRUE(CommandParser::verbs().contains("brt"));
}
