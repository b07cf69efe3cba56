#include "App/Relauncher.h"
#include "Base/Process/ChildProcess.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

// Writes whether the process it was to wait for still ran when it started.
void writeStandIn(const QString& path)
{
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "if kill -0 \"$TESSARY_TEST_OLD_PID\" 2>/dev/null; then state=running; else state=gone; fi\n"
                 "echo \"$state $#\" > \"${0%/*}/started\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Relauncher, PassesThePathAndProcessAsArguments)
{
    const QString path = QStringLiteral("/opt/My Apps/it's \"$HOME\"/tessary");
    const App::Relauncher::Command plain = App::Relauncher::command(path, 4242);
    EXPECT_EQ(plain.program, QStringLiteral("/bin/sh"));
    ASSERT_EQ(plain.arguments.size(), 4);
    EXPECT_EQ(plain.arguments[0], QStringLiteral("-c"));
    EXPECT_FALSE(plain.arguments[1].contains(QStringLiteral("My Apps")));
    EXPECT_EQ(plain.arguments.mid(2), (QStringList{path, QStringLiteral("4242")}));

    const App::Relauncher::Command moved = App::Relauncher::command(path, 4242, QString());
    EXPECT_EQ(moved.arguments.mid(2), (QStringList{path, QStringLiteral("4242"), QString()}));
}

TEST(Relauncher, StartsTheApplicationOnlyAfterTheOldProcessHasGone)
{
    QTemporaryDir folder;
    const QString directory = folder.path() + QStringLiteral("/Tessary App's \"$HOME\" `x`");
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString executable = directory + QStringLiteral("/tessary");
    writeStandIn(executable);

    Base::ChildProcess::Launch sleeper;
    sleeper.executable = QStringLiteral("/bin/sleep");
    sleeper.arguments = {QStringLiteral("0.3")};
    const std::unique_ptr<Base::ChildProcess> old = Base::ChildProcess::start(sleeper);
    ASSERT_TRUE(old);
    qputenv("TESSARY_TEST_OLD_PID", QByteArray::number(old->pid()));

    const std::optional<qint64> shell = App::Relauncher::start(App::Relauncher::command(executable, old->pid(), QString()));
    ASSERT_TRUE(shell);
    old->reap(); // the sleeper's own 0.3 s; until then it still counts as running

    EXPECT_TRUE(eventually([&] { return QFile::exists(directory + QStringLiteral("/started")); }, 5000));
    int status = 0;
    ::waitpid(pid_t(*shell), &status, 0);
    EXPECT_EQ(readAll(directory + QStringLiteral("/started")), QByteArray("gone 0\n"));
    qunsetenv("TESSARY_TEST_OLD_PID");
}

TEST(Relauncher, AShellThatCannotStartIsLogged)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    EXPECT_FALSE(App::Relauncher::start({QStringLiteral("/nonexistent/sh"), {}}));
    const QStringList messages = Platform::Fake::FakeBackends::installed().fakeLogSink().messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not arrange a relaunch: "))) << messages[0].toStdString();
}
