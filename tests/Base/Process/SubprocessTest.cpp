#include "Base/Files/FileDescriptor.h"
#include "Base/Process/RunStop.h"
#include "Base/Process/Subprocess.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::optional<Base::Subprocess::Output> shell(const QString& script, double timeout = 5,
                                        const std::optional<Base::Subprocess::Environment>& environment = std::nullopt)
{
    return Base::Subprocess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, timeout, environment);
}

int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// No child of ours may be left unreaped, whatever the outcome of a run.
bool hasUnreapedChildren()
{
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

bool processIsGone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype close = fields.lastIndexOf(')');
    return close >= 0 && fields.mid(close + 2, 1) == "Z"; // a zombie of someone else's
}

} // namespace

TEST(Subprocess, ReturnsBothStreamsAndTheStatus)
{
    const auto output = shell(QStringLiteral("printf 'out'; printf 'err' >&2; exit 3"));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut, QStringLiteral("out"));
    EXPECT_EQ(output->standardError, QStringLiteral("err"));
    EXPECT_EQ(output->status, 3);
    EXPECT_FALSE(output->truncated);
}

TEST(Subprocess, MissingExecutableGivesNothingAtOnce)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Base::Subprocess::run(QStringLiteral("/nonexistent/tool"), {}, 5));
    EXPECT_FALSE(Base::Subprocess::run(QStringLiteral("relative/tool"), {}, 5));
    EXPECT_LT(clock.elapsed(), 200);
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(Subprocess, ArgumentsReachTheProgramUnchanged)
{
    const auto output = Base::Subprocess::run(QStringLiteral("/usr/bin/printf"),
                                        {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("$HOME;`x`")}, 5);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut, QStringLiteral("a b|$HOME;`x`|"));
}

TEST(Subprocess, ProgramOverrunningItsDeadlineIsStoppedBySigterm)
{
    // We ignore SIGTERM ourselves, as the application does; the child must not inherit that.
    const auto previous = ::signal(SIGTERM, SIG_IGN);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Base::Subprocess::run(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, 0.2));
    const qint64 elapsed = clock.elapsed();
    ::signal(SIGTERM, previous);
    EXPECT_GE(elapsed, 190);
    EXPECT_LT(elapsed, 450);
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(Subprocess, ProgramIgnoringSigtermIsKilledWithItsGroup)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    QElapsedTimer clock;
    clock.start();
    const auto output = shell(QStringLiteral("trap '' TERM; sleep 30 & echo $! > '%1'; wait").arg(pidFile), 0.3);
    const qint64 elapsed = clock.elapsed();
    EXPECT_FALSE(output);
    EXPECT_GE(elapsed, 750);
    EXPECT_LT(elapsed, 1300);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t grandchild = file.readAll().trimmed().toInt();
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(eventually([&] { return processIsGone(grandchild); }, 2000));
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(Subprocess, ZeroTimeoutWithTheProgramStillRunningGivesNothing)
{
    EXPECT_FALSE(Base::Subprocess::run(QStringLiteral("/bin/sleep"), {QStringLiteral("1")}, 0));
}

TEST(Subprocess, SeveralMegabytesArriveWhole)
{
    const auto output = shell(QStringLiteral("head -c 6000000 /dev/zero | tr '\\0' a; head -c 3000000 /dev/zero | tr '\\0' b >&2"), 20);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut.size(), 6000000);
    EXPECT_EQ(output->standardError.size(), 3000000);
    EXPECT_TRUE(output->standardOut.startsWith(u'a'));
}

TEST(Subprocess, OutputPastTheCapIsCutThereAndFlagged)
{
    struct Case {
        const char* script;
        qsizetype cap;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {"head -c 100000 /dev/zero | tr '\\0' a; printf err >&2", 1000, QString(1000, u'a'), QStringLiteral("err")},
        {"printf out; head -c 100000 /dev/zero | tr '\\0' b >&2", 10, QStringLiteral("out"), QString(10, u'b')},
        // A character the cap would split is left out whole.
        {"printf '\\303\\251\\303\\251\\303\\251'", 5, QStringLiteral("\u00e9\u00e9"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto output = Base::Subprocess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script)},
                                                  5, std::nullopt, c.cap);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->standardOut, c.out);
        EXPECT_EQ(output->standardError, c.err);
        EXPECT_TRUE(output->truncated);
        EXPECT_EQ(output->status, 0);
    }
}

TEST(Subprocess, ProgramWritingPastTheTimeoutReturnsByTheDeadline)
{
    struct Case {
        const char* script;
        bool exits;
    };
    const Case cases[] = {
        {"exec cat /dev/zero", false},
        // The program exits at once; what it left behind keeps the pipe busy.
        {"echo first; cat /dev/zero & exit 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QElapsedTimer clock;
        clock.start();
        // A second is room for a loaded machine to start the shell and see it
        // exit; a run that waited for the pipe to end would never return.
        const auto output = Base::Subprocess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script)},
                                                  1.0, std::nullopt, 1000);
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(output.has_value(), c.exits);
        // The deadline, then at most the half second a stopped program gets.
        EXPECT_LT(elapsed, 2000);
        EXPECT_FALSE(hasUnreapedChildren());
    }
}

TEST(Subprocess, InvalidUtf8GivesEmptyTextButTheStatus)
{
    const auto output = shell(QStringLiteral("printf 'ok\\377\\376'; printf 'fine' >&2; exit 4"));
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->standardOut.isEmpty());
    EXPECT_EQ(output->standardError, QStringLiteral("fine"));
    EXPECT_EQ(output->status, 4);
}

TEST(Subprocess, EnvironmentReplacesOnlyTheGivenKeys)
{
    qputenv("TESSARY_TEST_MARKER", "kept");
    const auto output = shell(QStringLiteral("printf '%s|%s|%s' \"$PATH\" \"$TESSARY_TEST_MARKER\" \"$ADDED\""), 5,
                              Base::Subprocess::Environment{{QStringLiteral("PATH"), QStringLiteral("/bin:/usr/bin")},
                                                      {QStringLiteral("ADDED"), QStringLiteral("new")}});
    qunsetenv("TESSARY_TEST_MARKER");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut, QStringLiteral("/bin:/usr/bin|kept|new"));
}

TEST(Subprocess, BackgroundChildHoldingThePipeCostsAtMostASecond)
{
    QElapsedTimer clock;
    clock.start();
    const auto output = shell(QStringLiteral("echo first; sleep 3 & exit 0"));
    const qint64 elapsed = clock.elapsed();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut, QStringLiteral("first\n"));
    EXPECT_EQ(output->status, 0);
    EXPECT_GE(elapsed, 900);
    EXPECT_LT(elapsed, 1600);
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(Subprocess, ProgramSeesEndOfInputAtOnce)
{
    QElapsedTimer clock;
    clock.start();
    const auto output = Base::Subprocess::run(QStringLiteral("/bin/cat"), {}, 5);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->standardOut, QString());
    EXPECT_LT(clock.elapsed(), 1000);
}

// Input many pipe buffers long reaches the program chunk by chunk while its
// output is read; a program that stops reading stops the feed, unharmed.
TEST(Subprocess, FedInputArrivesWholeAndAProgramThatReadsNoneStopsTheFeed)
{
    const QByteArray chunk(64 * 1024, 'x');
    int written = 0;
    const auto fed = Base::Subprocess::runFed(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat; echo end")}, 20,
        [&](const Base::Subprocess::InputWriter& write) {
            for (int i = 0; i < 128 && write(chunk); ++i)
                ++written;
        });
    ASSERT_TRUE(fed);
    EXPECT_EQ(written, 128);
    EXPECT_EQ(fed->standardOutBytes.size(), 128 * chunk.size() + 4);
    EXPECT_TRUE(fed->standardOutBytes.endsWith("end\n"));

    written = 0;
    const auto unread = Base::Subprocess::runFed(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, 20,
        [&](const Base::Subprocess::InputWriter& write) {
            for (int i = 0; i < 128 && write(chunk); ++i)
                ++written;
        });
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->status, 3);
    EXPECT_LT(written, 128);
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(Subprocess, QuickProgramReturnsWithoutPollingDelay)
{
    // A polling delay shows in every run; a busy machine only slows some, so
    // the fastest run is what tells.
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(Base::Subprocess::run(QStringLiteral("/bin/true"), {}, 5));
        fastest = std::min(fastest, clock.elapsed());
    }
    EXPECT_LT(fastest, 50);
}

TEST(Subprocess, ChildInheritsOnlyTheStandardDescriptorsAndLeavesNoneOfOurs)
{
    // A descriptor of ours opened without close-on-exec must not reach the program.
    Base::FileDescriptor leaked(::open("/dev/null", O_RDONLY));
    ASSERT_TRUE(leaked.isValid());
    const int before = openDescriptorCount();
    const auto output = Base::Subprocess::run(QStringLiteral("/bin/ls"), {QStringLiteral("/proc/self/fd")}, 5);
    Base::Subprocess::run(QStringLiteral("/bin/sleep"), {QStringLiteral("1")}, 0.05);
    Base::Subprocess::run(QStringLiteral("/nonexistent"), {}, 1);
    const int after = openDescriptorCount();
    leaked.reset();
    ASSERT_TRUE(output);
    // ls sees its three standard streams and the folder it lists.
    EXPECT_EQ(output->standardOut.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(before, after);
}

// A quit ends a long run from another thread, with what the program started
// in its own group, and keeps any later run from starting.
TEST(Subprocess, AStopEndsTheRunAndWhatItsProgramStartedInItsGroupAndEveryRunAfter)
{
    QTemporaryDir folder;
    const QString started = folder.filePath(QStringLiteral("started"));
    const QString tool = folder.filePath(QStringLiteral("tool"));
    // The program starts a tool of its own in its group, as a helper does, and waits for it.
    const QString script = QStringLiteral("sleep 300 & echo $! > '%1'; wait").arg(tool);
    Base::RunStop stop;
    std::optional<Base::Subprocess::Output> ended = Base::Subprocess::Output{};
    std::thread run([&] {
        ended = Base::Subprocess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, 300,
                                      Base::Subprocess::RunOptions{.environment = std::nullopt,
                                                                   .outputCap = Base::Subprocess::defaultOutputCap,
                                                                   .inCallersGroup = false,
                                                                   .stop = &stop});
    });
    ASSERT_TRUE(eventually([&] { return QFile(tool).size() > 0; }));
    QFile toolFile(tool);
    ASSERT_TRUE(toolFile.open(QIODevice::ReadOnly));
    const pid_t toolPid = pid_t(toolFile.readAll().trimmed().toInt());
    stop.stop();
    run.join();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(eventually([&] { return processIsGone(toolPid); })) << "the program's tool lives on";

    const auto after = Base::Subprocess::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch '%1'").arg(started)}, 5,
        Base::Subprocess::RunOptions{.environment = std::nullopt, .outputCap = Base::Subprocess::defaultOutputCap,
                                     .inCallersGroup = false, .stop = &stop});
    EXPECT_FALSE(after);
    EXPECT_FALSE(QFile::exists(started));
    EXPECT_FALSE(hasUnreapedChildren());
}
