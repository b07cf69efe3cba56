#include "Features/Timers/TimerCommand.h"

#include <gtest/gtest.h>

using Features::Timers::TimerCommand;
using CommandKind = TimerCommand::Kind;

namespace {

struct CommandCase {
    const char* typed;
    std::optional<TimerCommand> expected;
};

TimerCommand countdown(double seconds, std::optional<QString> label = std::nullopt)
{
    return TimerCommand{CommandKind::timer, seconds, std::move(label)};
}

TimerCommand focus(std::optional<double> seconds = std::nullopt)
{
    return TimerCommand{CommandKind::focus, seconds, std::nullopt};
}

} // namespace

TEST(TimerCommand, ReadsTheExampleTable)
{
    const TimerCommand stopwatch{CommandKind::stopwatch, std::nullopt, std::nullopt};
    const CommandCase cases[] = {
        {"stopwatch", stopwatch},
        {"Stopwatch", stopwatch},
        {"stopwatch lap", std::nullopt},
        {"focus", focus()},
        {"pomodoro 50", focus(3000)},
        {"focus 1h", focus(3600)},
        {"focus 45 min", focus(2700)},
        {"focus 45 min now", std::nullopt},
        {"timer 15m tea", countdown(900, QStringLiteral("tea"))},
        {"timer 5 Tea Break", countdown(300, QStringLiteral("Tea Break"))},
        {"countdown 90 s", countdown(90)},
        {"timer 1h30m Call home", countdown(5400, QStringLiteral("Call home"))},
        {"timer 2.5 hours", countdown(9000)},
        {"timer 1.2345", countdown(74)},
        {"timer", std::nullopt},
        {"timer 0.5s", std::nullopt},
        {"timer 1 s", countdown(1)},
        {"", std::nullopt},
        {"5 min tea timer", std::nullopt},
        {"timer 25h", std::nullopt},
        {"timer 1440", countdown(86400)},
        {"10 min timer", countdown(600)},
        {"1h30m countdown", countdown(5400)},
        {"tea 5 min timer", std::nullopt},
        {"10m", std::nullopt},
        // Separators collapse; the label is rebuilt with single spaces.
        {"  timer\t10m \n Call\t\thome ", countdown(600, QStringLiteral("Call home"))},
        {"timer 10m min", countdown(600, QStringLiteral("min"))},
        {"timer 1.5h", countdown(5400)},
        {"timer 1hr30min", countdown(5400)},
        {"timer 2mins", countdown(120)},
        {"timer 1h30", std::nullopt},
        {"timer h1", std::nullopt},
        {"timer 10m-5s", std::nullopt},
        {"timer -5", std::nullopt},
        {"timer 0", std::nullopt},
        {"timer nan", std::nullopt},
        {"timer inf s", std::nullopt},
        {"timer 1e400", std::nullopt},
        {"timer .5 min", countdown(30)},
        {"timer ٣m", std::nullopt},
    };
    for (const CommandCase& c : cases)
        EXPECT_EQ(TimerCommand::parse(QString::fromUtf8(c.typed)), c.expected) << c.typed;
}

TEST(TimerCommand, KeywordsAreTheFive)
{
    EXPECT_EQ(TimerCommand::words(),
        (QStringList{QStringLiteral("stopwatch"), QStringLiteral("focus"), QStringLiteral("pomodoro"), QStringLiteral("timer"), QStringLiteral("countdown")}));
}
