#include "Shell/Lifecycle/KeepAwakeAtLaunch.h"
#include "Shell/Lifecycle/LaunchGreeting.h"

#include <gtest/gtest.h>

TEST(LaunchGreeting, FollowsTheWelcomeAndTheFirstHour)
{
    using G = Shell::LaunchGreeting;
    const QDateTime at(QDate(2026, 1, 1), QTime(12, 0));
    struct Case {
        bool completed;
        std::optional<QDateTime> first;
        G greeting;
    } cases[] = {
        {false, std::nullopt, G::welcome},
        {false, at.addSecs(-3599), G::welcome},
        {false, at.addSecs(-3600), G::whatsNew},
        {false, at.addSecs(600), G::welcome}, // clock put back
        {true, std::nullopt, G::whatsNew},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shell::launchGreeting(c.completed, c.first, at), c.greeting);
}

TEST(KeepAwakeAtLaunch, IsClampedOrIndefinite)
{
    using K = Shell::KeepAwakeAtLaunch;
    EXPECT_EQ(K::request(true, 30), K{60});
    EXPECT_EQ(K::request(true, 100000), K{86400});
    EXPECT_EQ(K::request(true, 900), K{900});
    EXPECT_EQ(K::request(true, 0), K{std::nullopt});
    EXPECT_EQ(K::request(true, -5), K{std::nullopt});
    EXPECT_FALSE(K::request(false, 900));
}
