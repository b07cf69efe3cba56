#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"

#include "ScriptFixture.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>

using Features::Scripts::ScriptPath;
using Features::Scripts::ScriptRunner;
using RunState = Shell::ScriptRun::State;

namespace {

struct RunnerFixture {
    int lookups = 0;
    ScriptPath path{[this] {
        ++lookups;
        return std::optional<QString>(QStringLiteral("/usr/local/bin:/usr/bin:/bin:/tessary/test"));
    }};
    ScriptRunner runner{path};
    ScriptFolder scripts;

    bool finishes(int timeoutMs = 5000)
    {
        return eventually([this] { return runner.state() != RunState::running; }, timeoutMs);
    }
};

} // namespace

TEST(ScriptRunner, RunsTheFileItselfWithInterleavedOutputAndItsEnvironment)
{
    RunnerFixture fixture;
    const auto script = fixture.scripts.write("show.sh", "#!/bin/sh\n"
                                                         "# @argument first\n"
                                                         "echo one; echo two >&2; echo three\n"
                                                         "if read line; then echo input; else echo eof; fi\n"
                                                         "echo \"T=$TESSARY P=$PATH A=$1|$2\"; pwd\n"
                                                         "exit 3\n");
    fixture.runner.run(script, {"a b", "$(x)"});
    ASSERT_EQ(fixture.runner.state(), RunState::running);
    ASSERT_TRUE(fixture.finishes());
    EXPECT_EQ(fixture.runner.state(), RunState::finished) << fixture.runner.failure().toStdString();
    EXPECT_EQ(fixture.runner.exitStatus(), 3);
    EXPECT_EQ(fixture.runner.output(), "one\ntwo\nthree\neof\nT=1 P=/usr/local/bin:/usr/bin:/bin:/tessary/test A=a b|$(x)\n"
                                           + QDir::homePath() + "\n");
    EXPECT_EQ(fixture.runner.arguments(), (QStringList{"a b", "$(x)"}));

    // The login shell is asked once per run of the app.
    fixture.runner.run(script, {"again"});
    ASSERT_TRUE(fixture.finishes());
    EXPECT_EQ(fixture.lookups, 1);
}

TEST(ScriptRunner, RefusesBeforeStartingAndKeepsTheEarlierOutput)
{
    RunnerFixture fixture;
    auto needsTwo = fixture.scripts.write("two.sh", "#!/bin/sh\n# @argument file\n# @argument target\necho done\n");
    fixture.runner.run(needsTwo, {"a", "b"});
    ASSERT_TRUE(fixture.finishes());

    fixture.runner.run(needsTwo, {"a"});
    EXPECT_EQ(fixture.runner.state(), RunState::failed);
    EXPECT_EQ(fixture.runner.failure(), u"Needs target.");
    EXPECT_EQ(fixture.runner.output(), u"done\n");
    EXPECT_EQ(fixture.runner.arguments(), (QStringList{"a", "b"}));

    fixture.runner.run(fixture.scripts.write("plain.sh", "#!/bin/sh\n", false), {});
    EXPECT_EQ(fixture.runner.failure(), u"Not executable. Run chmod +x on it first.");
    needsTwo.isWritableByOthers = true;
    fixture.runner.run(needsTwo, {"a", "b"});
    EXPECT_EQ(fixture.runner.failure(), u"Writable by others; not run.");

    fixture.runner.run(fixture.scripts.write("bare.sh", "echo no interpreter line\n"), {});
    ASSERT_TRUE(fixture.finishes());
    EXPECT_EQ(fixture.runner.state(), RunState::failed);
    EXPECT_TRUE(fixture.runner.failure().startsWith(u"Could not start it. Does it begin with a #! line? "));

    fixture.runner.dismiss();
    EXPECT_EQ(fixture.runner.state(), RunState::idle);
    EXPECT_TRUE(fixture.runner.output().isEmpty());
}

TEST(ScriptRunner, LongOutputKeepsItsEnd)
{
    RunnerFixture fixture;
    fixture.runner.run(fixture.scripts.write("long.sh", "#!/bin/sh\nhead -c 70000 /dev/zero | tr '\\0' a\nprintf END\n"), {});
    ASSERT_TRUE(fixture.finishes());
    const QString output = fixture.runner.output();
    EXPECT_TRUE(fixture.runner.outputWasTrimmed());
    EXPECT_TRUE(output.endsWith(u"aaaEND"));
    EXPECT_GE(output.size(), ScriptRunner::outputKept);
    EXPECT_LE(output.toUtf8().size(), ScriptRunner::outputCap);
}

TEST(ScriptRunner, StopEndsTheWholeGroupEvenWhenItIgnoresTheRequest)
{
    RunnerFixture fixture;
    fixture.runner.run(fixture.scripts.write("stubborn.sh", "#!/bin/sh\ntrap '' TERM\n"
                                                            "(trap '' TERM; sleep 30) &\necho $!\nsleep 30\n"),
                       {});
    ASSERT_TRUE(eventually([&] { return fixture.runner.output().endsWith(u'\n'); }));
    const pid_t grandchild = fixture.runner.output().trimmed().toInt();
    ASSERT_GT(grandchild, 0);

    fixture.runner.run(fixture.runner.script(), {}); // dropped while it runs
    EXPECT_EQ(fixture.runner.state(), RunState::running);

    QElapsedTimer clock;
    clock.start();
    fixture.runner.stop();
    ASSERT_TRUE(fixture.finishes());
    // Within the second's grace and the kill, far short of the script's sleep.
    EXPECT_LT(clock.elapsed(), 3000 + ScriptRunner::finishDelayMilliseconds);
    EXPECT_EQ(fixture.runner.state(), RunState::finished);
    EXPECT_EQ(fixture.runner.exitStatus(), SIGKILL);
    // Gone, or dead and waiting for whoever adopted it to reap it.
    EXPECT_TRUE(eventually([&] { return ScriptFolder::isDead(grandchild); }, 500));
}
