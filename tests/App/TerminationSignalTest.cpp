#include "App/TerminationSignal.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(TerminationSignal, SigtermBecomesAnEventInsteadOfEndingTheProcess)
{
    TerminationSignal source;
    int received = 0;
    QObject::connect(&source, &TerminationSignal::received, [&] { ++received; });
    ::raise(SIGTERM);
    EXPECT_TRUE(eventually([&] { return received == 1; }));
}

TEST(TerminationSignal, ANewSourceReplacesTheOldOneAndOnlyOneIsLive)
{
    auto first = std::make_unique<TerminationSignal>();
    int firstCount = 0, secondCount = 0;
    QObject::connect(first.get(), &TerminationSignal::received, [&] { ++firstCount; });
    auto second = std::make_unique<TerminationSignal>();
    QObject::connect(second.get(), &TerminationSignal::received, [&] { ++secondCount; });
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
