#include "Core/Automation/ShortcutRunner.h"
#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;

namespace {

Platform::Fake::FakeLogSink& log()
{
    return FakeBackends::installed().fakeLogSink();
}

} // namespace

TEST(ShortcutRunner, RunsTheTrimmedNameOfALentScriptAndLogsWhatDidNotStart)
{
    log().clear();
    Core::ShortcutRunner runner;
    runner.run(QStringLiteral("focus-on.sh"));
    EXPECT_EQ(log().messages(), QStringList{"Could not run the script <private>: scripts cannot be run here"});
    EXPECT_FALSE(runner.names()) << "nothing lent is no list, not an empty folder";

    QStringList started;
    runner.lend({.names = [] { return QStringList{"focus-on.sh", "focus-off.sh"}; },
                 .run = [&started](const QString& name) -> Base::Result<void> {
                     started.append(name);
                     if (name == "gone.sh")
                         return Base::failure(QStringLiteral("gone.sh is not in the scripts folder"));
                     return {};
                 }});
    log().clear();
    runner.run(QStringLiteral("  focus-on.sh \n"));
    runner.run(QStringLiteral(" \t\n"));
    EXPECT_EQ(started, QStringList{"focus-on.sh"}) << "a blank name runs nothing";
    EXPECT_TRUE(log().messages().isEmpty());
    runner.run(QStringLiteral("gone.sh"));
    EXPECT_EQ(log().messages(), QStringList{"Could not run the script <private>: gone.sh is not in the scripts folder"});
    EXPECT_EQ(log().entries().first().level, Base::LogLevel::error);
    EXPECT_EQ(runner.names(), (QStringList{"focus-on.sh", "focus-off.sh"}));
}
