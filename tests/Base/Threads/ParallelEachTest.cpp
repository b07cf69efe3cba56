#include "Base/Threads/ParallelEach.h"
#include "Support/Eventually.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace {

int parallelEachNice()
{
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

} // namespace

TEST(ParallelEach, BackgroundRunDoesEachIndexOnceOnLoweredThreadsOfItsOwn)
{
    const int callerNice = parallelEachNice();
    const pid_t caller = gettid();
    std::vector<std::atomic<int>> done(300);
    QMutex mutex;
    QSet<pid_t> threads;
    QSet<int> nices;
    Base::ParallelEach::runInBackground(
        qsizetype(done.size()),
        [&](qsizetype index) {
            ++done[size_t(index)];
            const QMutexLocker lock(&mutex);
            threads.insert(gettid());
            nices.insert(parallelEachNice());
        },
        3);
    for (size_t index = 0; index < done.size(); ++index)
        ASSERT_EQ(done[index].load(), 1) << index;
    EXPECT_FALSE(threads.contains(caller)) << "the caller waits";
    EXPECT_LE(threads.size(), 3);
    EXPECT_EQ(nices, QSet<int>{Base::ParallelEach::backgroundNice});
    EXPECT_EQ(parallelEachNice(), callerNice) << "the caller's priority is its own";
    // The lowered threads are gone: none is left for other work to land on.
    for (pid_t thread : threads)
        EXPECT_TRUE(eventually([thread] {
            return !QFileInfo::exists(QStringLiteral("/proc/self/task/") + QString::number(thread));
        })) << thread;

    // The shared pool's threads keep the priority they had.
    QSet<int> pooled;
    Base::ParallelEach::run(*QThreadPool::globalInstance(), 64, [&](qsizetype) {
        const QMutexLocker lock(&mutex);
        pooled.insert(parallelEachNice());
    });
    EXPECT_FALSE(pooled.contains(Base::ParallelEach::backgroundNice));

    Base::ParallelEach::runInBackground(0, [](qsizetype) { FAIL() << "nothing to do"; }, 4);

    // One index is the caller's, at its own priority.
    pid_t single = 0;
    Base::ParallelEach::runInBackground(1, [&](qsizetype) { single = gettid(); }, 4);
    EXPECT_EQ(single, caller);
}
