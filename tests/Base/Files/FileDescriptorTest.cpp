#include "Base/Files/FileDescriptor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Base::FileDescriptor;

int openNullDevice()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool isOpen(int descriptor)
{
    return ::fcntl(descriptor, F_GETFD) != -1;
}

TEST(FileDescriptor, ClosesOnDestructionAndNeverAgain)
{
    int number = -1;
    {
        FileDescriptor held(openNullDevice());
        number = held.get();
        ASSERT_TRUE(held.isValid());
        EXPECT_TRUE(isOpen(number));
    }
    EXPECT_FALSE(isOpen(number));

    // Closed early, its number goes to the next open; dropping the owner
    // afterwards must leave that new descriptor alone.
    FileDescriptor reused;
    {
        FileDescriptor early(openNullDevice());
        const int earlyNumber = early.get();
        EXPECT_TRUE(early.close());
        EXPECT_FALSE(early.isValid());
        EXPECT_FALSE(early.close());
        reused.reset(openNullDevice());
        ASSERT_EQ(reused.get(), earlyNumber);
    }
    EXPECT_TRUE(isOpen(reused.get()));
}

TEST(FileDescriptor, MoveLeavesTheSourceEmptyAndTheTargetOwning)
{
    FileDescriptor source(openNullDevice());
    const int number = source.get();

    FileDescriptor target(std::move(source));
    EXPECT_EQ(source.get(), -1);
    EXPECT_FALSE(source.isValid());
    EXPECT_EQ(target.get(), number);

    // Assigning over a held descriptor closes the old one.
    FileDescriptor replacement(openNullDevice());
    const int replacementNumber = replacement.get();
    target = std::move(replacement);
    EXPECT_FALSE(isOpen(number));
    EXPECT_FALSE(replacement.isValid());
    EXPECT_EQ(target.get(), replacementNumber);
    EXPECT_TRUE(isOpen(replacementNumber));
}

TEST(FileDescriptor, ReleaseHandsOverWithoutClosing)
{
    int number = -1;
    {
        FileDescriptor held(openNullDevice());
        number = held.release();
        EXPECT_FALSE(held.isValid());
    }
    ASSERT_GE(number, 0);
    EXPECT_TRUE(isOpen(number));
    ::close(number);
}

TEST(FileDescriptor, WriteAllPutsEveryByteAndReadAllFillsTheBufferOrStopsAtTheEnd)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bytes")));
    const QByteArray bytes(200000, 'x');
    {
        FileDescriptor file(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_TRUE(FileDescriptor::writeAll(file.get(), bytes));
        ASSERT_TRUE(file.close());
    }
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    std::string part(150000, '\0');
    EXPECT_EQ(FileDescriptor::readAll(file.get(), part), 150000);
    std::string rest(100000, '\0');
    EXPECT_EQ(FileDescriptor::readAll(file.get(), rest), 50000);
    EXPECT_EQ(FileDescriptor::readAll(file.get(), rest), 0);

    errno = 0;
    EXPECT_FALSE(FileDescriptor::writeAll(-1, bytes));
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(FileDescriptor::readAll(-1, rest), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(FileDescriptor, ReadAllAtReadsFromItsOffsetAndLeavesThePositionAlone)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("digits")));
    {
        FileDescriptor file(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_TRUE(FileDescriptor::writeAll(file.get(), QByteArray("0123456789")));
    }
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    std::string part(4, '\0');
    EXPECT_EQ(FileDescriptor::readAllAt(file.get(), part, 3), 4);
    EXPECT_EQ(part, "3456");
    EXPECT_EQ(FileDescriptor::readAllAt(file.get(), part, 8), 2) << "fewer at the end";
    EXPECT_EQ(part.substr(0, 2), "89");
    EXPECT_EQ(FileDescriptor::readAll(file.get(), part), 4);
    EXPECT_EQ(part, "0123");
}

// A drain of a non-blocking pipe keeps what was there before the read that
// would wait, and learns of the wait at its next call.
TEST(FileDescriptor, ReadAllOnANonBlockingPipeGivesWhatWasThere)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    const FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    std::string read(64, '\0');
    EXPECT_EQ(FileDescriptor::readAll(reading.get(), read), -1);
    EXPECT_EQ(errno, EAGAIN);
    ASSERT_TRUE(FileDescriptor::writeAll(writing.get(), QByteArray("hello")));
    EXPECT_EQ(FileDescriptor::readAll(reading.get(), read), 5);
    EXPECT_EQ(read.substr(0, 5), "hello");
    EXPECT_EQ(FileDescriptor::readAll(reading.get(), read), -1);
    EXPECT_EQ(errno, EAGAIN);
    ASSERT_TRUE(FileDescriptor::writeAll(writing.get(), QByteArray("bye")));
    writing.close();
    EXPECT_EQ(FileDescriptor::readAll(reading.get(), read), 3);
    EXPECT_EQ(FileDescriptor::readAll(reading.get(), read), 0) << "the end";
}

std::atomic<int> interruptions{0};

void countInterruption(int)
{
    ++interruptions;
}

// Whether thread `task` of this process waits in the kernel, as a blocked
// read does.
bool isAsleep(pid_t task)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "S";
}

// A read that a signal cuts short goes on, and one that gets part of what
// it asked for asks again, so the bytes written in two goes come back whole.
TEST(FileDescriptor, ReadAllGoesOnAfterASignalAndAcrossShortReads)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor reading(ends[0]);
    const FileDescriptor writing(ends[1]);
    struct sigaction interrupt {};
    interrupt.sa_handler = countInterruption; // no SA_RESTART: the read returns EINTR
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGURG, &interrupt, &before), 0);
    interruptions = 0;
    const pid_t reader = pid_t(::syscall(SYS_gettid));
    const pthread_t readerThread = ::pthread_self();
    std::thread writer([&] {
        for (int look = 0; look < 20000 && !isAsleep(reader); ++look)
            std::this_thread::yield();
        ::pthread_kill(readerThread, SIGURG);
        while (interruptions == 0)
            std::this_thread::yield();
        ASSERT_TRUE(FileDescriptor::writeAll(writing.get(), QByteArray("abc")));
        ASSERT_TRUE(FileDescriptor::writeAll(writing.get(), QByteArray("def")));
    });
    std::string read(6, '\0');
    const std::ptrdiff_t count = FileDescriptor::readAll(reading.get(), read);
    writer.join();
    ::sigaction(SIGURG, &before, nullptr);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(read, "abcdef");
    EXPECT_EQ(interruptions, 1);
}

} // namespace
