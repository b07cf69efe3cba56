#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <csignal>

// The launched application's end is judged whatever way it came: a crash
// while the test waits for the application itself, and a hang at quit, each
// fail the test with the application's last lines.
TEST(RunningApplicationEnd, ACrashOrAHangAtQuitFailsTheTestWithTheLastLines)
{
    TemporaryHome home;
    {
        RunningApplication crashed(home.path());
        ASSERT_TRUE(crashed.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(crashed.output());
        ::kill(pid_t(crashed.process().processId()), SIGKILL);
        EXPECT_NONFATAL_FAILURE(crashed.waitForEnd(RunningApplication::quitBoundMs), "The application crashed; its last lines:");
    }
    RunningApplication hung(home.path());
    ASSERT_TRUE(hung.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(hung.output());
    // Stopped, it cannot take the signal: a quit that never ends.
    ::kill(pid_t(hung.process().processId()), SIGSTOP);
    EXPECT_NONFATAL_FAILURE(hung.quit(500), "had not quit 500 ms after SIGTERM; its last lines:");
}
