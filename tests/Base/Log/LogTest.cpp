#include "Base/Log/Log.h"
#include "Platform/Fake/FakeBackends.h"

#include <QFile>
#include <QTemporaryFile>


#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using Platform::Fake::FakeBackends;

TEST(Log, ComposesMessagesWithEachArgumentsPrivacy)
{
    const QString path = QStringLiteral("/home/ann/secret.txt");
    struct Case {
        QString composed;
        QString expected;
    } cases[] = {
        {Base::Logger::compose("Output switched to {}", {Base::LogArguments::make(Base::pub(QStringLiteral("Speakers")))}), QStringLiteral("Output switched to Speakers")},
        {Base::Logger::compose("Action shortcut {} found in {} ms", {Base::LogArguments::make(Base::pub(QStringLiteral("action.x"))), Base::LogArguments::make(Base::pub(12))}),
         QStringLiteral("Action shortcut action.x found in 12 ms")},
        {Base::Logger::compose("{} is unavailable", {Base::LogArguments::make(Base::priv(path))}), QStringLiteral("<private> is unavailable")},
        {Base::Logger::compose("Compressed {} items", {Base::LogArguments::make(7)}), QStringLiteral("Compressed 7 items")},
        {Base::Logger::compose("Accessibility trusted: {}", {Base::LogArguments::make(Base::pub(true))}), QStringLiteral("Accessibility trusted: true")},
        {Base::Logger::compose("Count {}", {Base::LogArguments::make(Base::priv(3))}), QStringLiteral("Count <private>")},
        {Base::Logger::compose("No arguments {}", {}), QStringLiteral("No arguments {}")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.composed, c.expected);
}

// Text is marked where it is logged: unmarked text, once hidden by default
// even where it was the project's own id, does not compile; numbers need no mark.
template <typename T>
concept LogTestLoggable = requires(const T& value) { Base::LogArguments::make(value); };

TEST(Log, TextArgumentsAreMarkedPublicOrPrivateWhereTheyAreLogged)
{
    EXPECT_FALSE(LogTestLoggable<QString>);
    EXPECT_FALSE(LogTestLoggable<const char*>);
    EXPECT_FALSE(LogTestLoggable<QByteArray>);
    EXPECT_FALSE(LogTestLoggable<std::string>);
    EXPECT_TRUE(LogTestLoggable<int>);
    EXPECT_TRUE(LogTestLoggable<double>);
    EXPECT_TRUE(LogTestLoggable<Base::PublicLogValue<QString>>);
    EXPECT_TRUE(LogTestLoggable<Base::PrivateLogValue<QString>>);
}

TEST(Log, HasEveryCategoryInDeclarationOrderUnderOneSubsystem)
{
    const QStringList categories = Base::Log::categories();
    EXPECT_EQ(categories.size(), 49);
    EXPECT_EQ(categories.first(), QStringLiteral("app"));
    EXPECT_EQ(categories.last(), QStringLiteral("water"));
    EXPECT_EQ(QSet<QString>(categories.begin(), categories.end()).size(), 49);
    EXPECT_EQ(Base::Log::screenText().category(), QStringLiteral("screenText"));
    EXPECT_EQ(Base::Log::notchHub().subsystem(), QStringLiteral("com.tessary.app"));
    EXPECT_EQ(&Base::Log::app(), &Base::Log::app());
}

TEST(Log, WritesEnabledLevelsToTheSinkAndReadsTheLastHourBack)
{
    auto& sink = FakeBackends::installed().fakeLogSink();
    sink.clear();
    Base::Log::storage().error("Cleanup failed for {} items", Base::pub(2));
    Base::Log::storage().debug("Not stored at the default level");
    const QList<Base::LogEntry> entries = Base::Log::recentEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].category, QStringLiteral("storage"));
    EXPECT_EQ(entries[0].subsystem, QStringLiteral("com.tessary.app"));
    EXPECT_EQ(entries[0].level, Base::LogLevel::error);
    EXPECT_EQ(entries[0].message, QStringLiteral("Cleanup failed for 2 items"));

    Base::Logger::setMinimumLevel(Base::LogLevel::debug);
    Base::Log::storage().debug("Now it is");
    Base::Logger::setMinimumLevel(Base::LogLevel::info);
    EXPECT_EQ(sink.messages().last(), QStringLiteral("Now it is"));
}

// Qt's own warnings say what went wrong inside the toolkit; they go through
// the log as they are, and not to standard error.
TEST(Log, QtMessagesGoToTheSinkAsTheyAreAndNotToStandardError)
{
    auto& sink = FakeBackends::installed().fakeLogSink();
    sink.clear();
    QTemporaryFile captured;
    ASSERT_TRUE(captured.open());
    std::fflush(stderr);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);
    const QtMessageHandler previous = Base::Log::captureQtMessages();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-someone'");
    qInstallMessageHandler(previous);
    std::fflush(stderr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);

    ASSERT_EQ(sink.entries().size(), 1);
    EXPECT_EQ(sink.entries()[0].category, QStringLiteral("app"));
    EXPECT_EQ(sink.entries()[0].level, Base::LogLevel::notice);
    EXPECT_EQ(sink.entries()[0].message,
              QStringLiteral("Qt default: QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-someone'"));
    captured.seek(0);
    EXPECT_EQ(captured.readAll(), QByteArray());
}
