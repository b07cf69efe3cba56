#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/SerialQueue.h"
#include "Support/Eventually.h"

#include <QFileInfo>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include <unistd.h>

namespace {

bool taskEnded(pid_t task)
{
    return !QFileInfo::exists(QStringLiteral("/proc/self/task/") + QString::number(task));
}

} // namespace

// Qt keeps an idle pool thread 30 s; given back, it ends with the queues'.
TEST(IdleThreads, APoolThreadEndsOnceIdleAsLongAsAQueuesThread)
{
    QThreadPool pool;
    Base::giveBackIdleThreads(pool);
    std::atomic<pid_t> worker = 0;
    pool.start([&worker] { worker = gettid(); });
    ASSERT_TRUE(eventually([&worker] { return worker.load() != 0; }));
    static_assert(Base::SerialQueue::defaultIdleExpiry.count() < eventuallyTimeoutMs);
    EXPECT_TRUE(eventually([&worker] { return taskEnded(worker); }));
}

// Asked to, idle threads end at once, a queue's and a pool's, however long
// they would have waited; a pool still working is left to its work.
TEST(IdleThreads, EndingIdleThreadsEndsThemNowAndLeavesWorkRunning)
{
    constexpr std::chrono::hours longIdle{1};
    Base::SerialQueue queue(QStringLiteral("com.tessary.test.idle"), longIdle);
    QThreadPool pool;
    Base::giveBackIdleThreads(pool);
    pool.setExpiryTimeout(int(std::chrono::milliseconds(longIdle).count()));
    QThreadPool busy;
    Base::giveBackIdleThreads(busy);
    {
        // One that goes is no longer asked.
        QThreadPool gone;
        Base::giveBackIdleThreads(gone);
    }

    std::atomic<pid_t> queued = 0;
    std::atomic<pid_t> pooled = 0;
    std::atomic<pid_t> working = 0;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    queue.async([&queued] { queued = gettid(); });
    pool.start([&pooled] { pooled = gettid(); });
    busy.start([&working, &finished, released = release.get_future().share()] {
        working = gettid();
        released.wait();
        finished = true;
    });
    ASSERT_TRUE(eventually([&] { return queued != 0 && pooled != 0 && working != 0; }));

    // Asked again until each thread has gone from its piece to waiting.
    const auto endedWhenAsked = [](const std::atomic<pid_t>& task) {
        return eventually([&task] {
            Base::endIdleThreads();
            return taskEnded(task);
        });
    };
    EXPECT_TRUE(endedWhenAsked(pooled));
    EXPECT_TRUE(endedWhenAsked(queued));
    EXPECT_FALSE(taskEnded(working));
    EXPECT_FALSE(finished);

    release.set_value();
    EXPECT_TRUE(eventually([&finished] { return finished.load(); }));
    // A queue whose thread was ended starts another for its next piece.
    std::atomic<bool> ranAgain = false;
    queue.async([&ranAgain] { ranAgain = true; });
    EXPECT_TRUE(eventually([&ranAgain] { return ranAgain.load(); }));
}
