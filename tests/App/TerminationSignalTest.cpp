#include "App/TerminationSignal.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(TerminationSignal, SigtermBecomesAnEventInsteadOfEndingTheProcess)
{
    App::TerminationSignal source;
    int received = 0;
    QObject::connect(&source, &App::TerminationSignal::received, [&] { ++received; });
    ::raise(SIGTERM);
    EXPECT_TRUE(eventually([&] { return received == 1; }));
}

TEST(TerminationSignal, ANewSourceReplacesTheOldOneAndOnlyOneIsLive)
{
    auto first = std::make_unique<App::TerminationSignal>();
    int firstCount = 0, secondCount = 0;
    QObject::connect(first.get(), &App::TerminationSignal::received, [&] { ++firstCount; });
    auto second = std::make_unique<App::TerminationSignal>();
    QObject::connect(second.get(), &App::TerminationSignal::received, [&] { ++secondCount; });
    EXPECT_FALSE(first->isLive());
    EXPECT_TRUE(second->isLive());
    first.reset();
    EXPECT_TRUE(second->isLive());

    ::raise(SIGTERM);
    EXPECT_TRUE(eventually([&] { return secondCount == 1; }));
    EXPECT_EQ(firstCount, 0);

    // With no live source left, SIGTERM is ignored rather than fatal.
    second.reset();
    ::raise(SIGTERM);
    QCoreApplication::processEvents();
    SUCCEED();
}
