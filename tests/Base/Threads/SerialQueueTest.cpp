#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Support/Eventually.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

// The kernel's name of the calling thread, as `ps -L` and debuggers show it.
QString kernelThreadName()
{
    QFile comm(QStringLiteral("/proc/thread-self/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}

bool threadIsAlive(pid_t tid)
{
    return QFileInfo::exists(QStringLiteral("/proc/self/task/") + QString::number(tid));
}

} // namespace

TEST(SerialQueue, RunsWorkInOrderOffTheGuiThreadUnderItsLabel)
{
    QMutex mutex;
    QList<int> order;
    QStringList threads;
    QStringList kernelNames;
    {
        Base::SerialQueue queue(QStringLiteral("com.tessary.test"));
        for (int i = 0; i < 20; ++i) {
            queue.async([&, i] {
                QMutexLocker lock(&mutex);
                order.append(i);
                threads.append(QThread::currentThread()->objectName());
                kernelNames.append(kernelThreadName());
                EXPECT_NE(QThread::currentThread(), QCoreApplication::instance()->thread());
            });
        }
        ASSERT_TRUE(eventually([&] {
            QMutexLocker lock(&mutex);
            return order.size() == 20;
        }));
    }
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.append(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(threads.count(QStringLiteral("com.tessary.test")), 20);
    // The kernel keeps 15 bytes of a thread's name.
    EXPECT_EQ(kernelNames.count(QStringLiteral("com.tessary.tes")), 20);
}

TEST(SerialQueue, DroppingWaitsForTheRunningPieceAndDiscardsTheRest)
{
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    std::atomic<int> laterPieces = 0;
    {
        Base::SerialQueue queue(QStringLiteral("com.tessary.test.drop"));
        queue.async([&] {
            started = true;
            QThread::msleep(50);
            finished = true;
        });
        for (int i = 0; i < 5; ++i)
            queue.async([&] { ++laterPieces; });
        ASSERT_TRUE(eventually([&] { return started.load(); }));
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(laterPieces, 0);
}

// At quit a piece that does not end (a read stuck on a FIFO) holds nothing
// up past the bound: it is logged and the process ends, with the piece still
// running and nothing of its owner's freed, and its exit status says so.
TEST(SerialQueueDeathTest, AtQuitAPieceThatDoesNotEndIsAbandonedWithinTheBound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            Base::Log::install(nullptr); // to standard error, which the test reads
            Base::SerialQueue::quitting(std::chrono::milliseconds(100));
            std::atomic<bool> running = false;
            {
                Base::SerialQueue queue(QStringLiteral("com.tessary.test.stuck"));
                queue.async([&running] {
                    running = true;
                    QThread::sleep(20);
                });
                while (!running)
                    QThread::msleep(1);
            }
            std::exit(3); // dropping the queue waited for the piece
        },
        testing::ExitedWithCode(Base::SerialQueue::abandonedExitStatus),
        "com.tessary.test.stuck did not end its work within 100 ms of quitting");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(SerialQueue, GivesItsThreadBackWhenIdleAndTakesOneAgainForMoreWork)
{
    Base::SerialQueue queue(QStringLiteral("com.tessary.test.idle"), std::chrono::milliseconds(30));
    std::atomic<pid_t> first = 0;
    queue.async([&] { first = gettid(); });
    ASSERT_TRUE(eventually([&] { return first.load() != 0; }));
    EXPECT_TRUE(eventually([&] { return !threadIsAlive(first); }));

    std::atomic<pid_t> second = 0;
    QString name;
    queue.async([&] {
        name = kernelThreadName();
        second = gettid();
    });
    ASSERT_TRUE(eventually([&] { return second.load() != 0; }));
    EXPECT_EQ(name, QStringLiteral("com.tessary.tes"));
}
