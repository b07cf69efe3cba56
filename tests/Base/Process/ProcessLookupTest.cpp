#include "Base/Process/ChildProcess.h"
#include "Base/Process/ProcessLookup.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

std::unique_ptr<Base::ChildProcess> started(const QString& executable, const QStringList& arguments)
{
    Base::ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    launch.input = Base::ChildProcess::Stream::pipe; // keeps a reader of standard input waiting
    return Base::ChildProcess::start(launch);
}

} // namespace

TEST(ProcessLookup, SplitsTheCommandLineRecordKeepingEmptyArguments)
{
    using Arguments = std::optional<QStringList>;
    EXPECT_EQ(Base::ProcessLookup::argumentsFromCommandLine(QByteArray("/bin/cat\0", 9)), Arguments(QStringList{"/bin/cat"}));
    EXPECT_EQ(Base::ProcessLookup::argumentsFromCommandLine(QByteArray("ssh\0\0-p\0a b\0", 12)), Arguments(QStringList{"ssh", "", "-p", "a b"}));
    // A process that rewrote its arguments may leave the last one unterminated.
    EXPECT_EQ(Base::ProcessLookup::argumentsFromCommandLine(QByteArray("worker: idle")), Arguments(QStringList{"worker: idle"}));
    EXPECT_EQ(Base::ProcessLookup::argumentsFromCommandLine(QByteArray("\xff\0", 2)), Arguments(QStringList{QString(QChar::ReplacementCharacter)}));
    EXPECT_EQ(Base::ProcessLookup::argumentsFromCommandLine(QByteArray()), std::nullopt);
}

TEST(ProcessLookup, ReadsALiveProcessAndNothingOnceItHasExited)
{
    const QString shell = QStringLiteral("/bin/sh");
    auto child = started(shell, {QStringLiteral("-c"), QStringLiteral("read line; :"), QString(), QStringLiteral("a b")});
    ASSERT_TRUE(child);
    const pid_t pid = child->pid();
    const QStringList expected{shell, QStringLiteral("-c"), QStringLiteral("read line; :"), QString(), QStringLiteral("a b")};
    EXPECT_TRUE(eventually([&] { return Base::ProcessLookup::launchArguments(pid) == expected; }));
    EXPECT_EQ(Base::ProcessLookup::executablePath(pid), QFileInfo(shell).canonicalFilePath());

    auto lone = started(QStringLiteral("/bin/cat"), {});
    ASSERT_TRUE(lone);
    EXPECT_TRUE(eventually([&] { return Base::ProcessLookup::launchArguments(lone->pid()) == QStringList{"/bin/cat"}; }));

    child.reset(); // ends and reaps it
    EXPECT_EQ(Base::ProcessLookup::executablePath(pid), std::nullopt);
    EXPECT_EQ(Base::ProcessLookup::launchArguments(pid), std::nullopt);
    EXPECT_EQ(Base::ProcessLookup::executablePath(0), std::nullopt);
    EXPECT_EQ(Base::ProcessLookup::launchArguments(-1), std::nullopt);
    EXPECT_EQ(Base::ProcessLookup::executablePath(::getpid()), QCoreApplication::applicationFilePath());
}
