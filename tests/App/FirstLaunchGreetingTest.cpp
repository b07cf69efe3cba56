#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"

#include <QTest>

#include <gtest/gtest.h>

// A fresh home is greeted by the welcome; a home that has been through it,
// as every other test's is, is not, nor by What's New.
TEST(FirstLaunchGreeting, AFreshHomeShowsTheWelcomeAndOneThatWasThroughItDoesNot)
{
    {
        TemporaryHome fresh;
        RunningApplication application(fresh.path(), {}, 0, RunningApplication::Greeting::shown);
        EXPECT_TRUE(application.waitForOutput(QStringLiteral("Showing the welcome"), 20000))
            << qPrintable(application.output());
    }
    TemporaryHome welcomed;
    RunningApplication application(welcomed.path());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 20000)) << qPrintable(application.output());
    // The greeting comes half a second after the launch.
    QTest::qWait(2000);
    const QString output = application.output();
    EXPECT_FALSE(output.contains(QStringLiteral("Showing the welcome"))) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("Showing What's New"))) << qPrintable(output);
}
