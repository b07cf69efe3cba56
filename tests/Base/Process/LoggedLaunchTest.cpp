#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/CapturedStandardError.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using Base::LoggedLaunch;

namespace {

QString loggedLaunchScript(const FileTree& files, const QByteArray& body)
{
    files.write(QStringLiteral("opener"), "#!/bin/sh\n" + body);
    QFile::setPermissions(files.filePath(QStringLiteral("opener")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return files.filePath(QStringLiteral("opener"));
}

} // namespace

// An opener's chatter goes into our log, with the person's path hidden, and
// never into our own standard error; how it ended is told once it has.
TEST(LoggedLaunch, PutsWhatTheProgramSaysIntoTheLogAndNotOurStreams)
{
    FileTree files;
    const QString opener = loggedLaunchScript(
        files, "echo \"opening $1\"\necho \"gio: file://$1: no handler for folders\" >&2\necho >&2\nexit 3\n");
    auto& sink = Platform::Fake::FakeBackends::installed().fakeLogSink();
    sink.clear();
    std::optional<LoggedLaunch::Ending> ended;
    CapturedStandardError standardError;
    ASSERT_TRUE(LoggedLaunch::start({.executable = opener, .arguments = {QStringLiteral("/home/me/Pictures/a b")}},
                                    Base::Log::files(), [&ended](LoggedLaunch::Ending ending) { ended = ending; }));
    ASSERT_TRUE(eventually([&] { return ended.has_value(); }));
    EXPECT_EQ(standardError.written(), QByteArray());
    EXPECT_EQ(ended->status, 3);
    EXPECT_FALSE(ended->succeeded());
    EXPECT_EQ(sink.messages(), (QStringList{"opener: opening <argument>", "opener: gio: <argument>: no handler for folders",
                                            "opener ended with status 3"}));
}

// What is kept is bounded: a program that writes on and on finishes all the
// same, and the log gets the first lines and a count of the rest.
TEST(LoggedLaunch, KeepsTheFirstLinesOfALongOutput)
{
    FileTree files;
    const QString chatty = loggedLaunchScript(files, "i=0\nwhile [ $i -lt 20000 ]; do echo \"line $i\"; i=$((i+1)); done\n");
    auto& sink = Platform::Fake::FakeBackends::installed().fakeLogSink();
    sink.clear();
    std::optional<LoggedLaunch::Ending> ended;
    ASSERT_TRUE(LoggedLaunch::start({.executable = chatty}, Base::Log::files(),
                                    [&ended](LoggedLaunch::Ending ending) { ended = ending; }));
    ASSERT_TRUE(eventually([&] { return ended.has_value(); }));
    const QStringList messages = sink.messages();
    ASSERT_GE(messages.size(), LoggedLaunch::loggedLines + 1);
    EXPECT_EQ(messages.first(), QStringLiteral("opener: line 0"));
    EXPECT_EQ(messages.at(LoggedLaunch::loggedLines - 1), QStringLiteral("opener: line 39"));
    EXPECT_TRUE(messages.at(LoggedLaunch::loggedLines).startsWith(QStringLiteral("opener: ("))) << messages.at(40).toStdString();
    EXPECT_TRUE(messages.at(LoggedLaunch::loggedLines).endsWith(QStringLiteral(" more lines)")));

    int failure = 0;
    EXPECT_FALSE(LoggedLaunch::start({.executable = files.filePath(QStringLiteral("missing"))}, Base::Log::files(), {},
                                     &failure));
    EXPECT_EQ(failure, ENOENT);
}
