#include "Base/Log/Log.h"
#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;

TEST(Log, ComposesMessagesWithEachArgumentsPrivacy)
{
    const QString path = QStringLiteral("/home/ann/secret.txt");
    struct Case {
        QString composed;
        QString expected;
    } cases[] = {
        {Logger::compose("Output switched to {}", {LogArguments::make(pub(QStringLiteral("Speakers")))}), QStringLiteral("Output switched to Speakers")},
        {Logger::compose("Action shortcut {} found in {} ms", {LogArguments::make(priv(QStringLiteral("action.x"))), LogArguments::make(pub(12))}),
         QStringLiteral("Action shortcut <private> found in 12 ms")},
        {Logger::compose("{} is unavailable", {LogArguments::make(path)}), QStringLiteral("<private> is unavailable")},
        {Logger::compose("Compressed {} items", {LogArguments::make(7)}), QStringLiteral("Compressed 7 items")},
        {Logger::compose("Accessibility trusted: {}", {LogArguments::make(pub(true))}), QStringLiteral("Accessibility trusted: true")},
        {Logger::compose("Count {}", {LogArguments::make(priv(3))}), QStringLiteral("Count <private>")},
        {Logger::compose("No arguments {}", {}), QStringLiteral("No arguments {}")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.composed, c.expected);
}

TEST(Log, HasEveryCategoryInDeclarationOrderUnderOneSubsystem)
{
    const QStringList categories = Log::categories();
    EXPECT_EQ(categories.size(), 49);
    EXPECT_EQ(categories.first(), QStringLiteral("app"));
    EXPECT_EQ(categories.last(), QStringLiteral("water"));
    EXPECT_EQ(QSet<QString>(categories.begin(), categories.end()).size(), 49);
    EXPECT_EQ(Log::screenText().category(), QStringLiteral("screenText"));
    EXPECT_EQ(Log::notchHub().subsystem(), QStringLiteral("com.tessary.app"));
    EXPECT_EQ(&Log::app(), &Log::app());
}

TEST(Log, WritesEnabledLevelsToTheSinkAndReadsTheLastHourBack)
{
    auto& sink = FakeBackends::installed().fakeLogSink();
    sink.clear();
    Log::storage().error("Cleanup failed for {} items", pub(2));
    Log::storage().debug("Not stored at the default level");
    const QList<LogEntry> entries = Log::recentEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].category, QStringLiteral("storage"));
    EXPECT_EQ(entries[0].subsystem, QStringLiteral("com.tessary.app"));
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_EQ(entries[0].message, QStringLiteral("Cleanup failed for 2 items"));

    Logger::setMinimumLevel(LogLevel::Debug);
    Log::storage().debug("Now it is");
    Logger::setMinimumLevel(LogLevel::Info);
    EXPECT_EQ(sink.messages().last(), QStringLiteral("Now it is"));
}
