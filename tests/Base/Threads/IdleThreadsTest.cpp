#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/SerialQueue.h"
#include "Support/Eventually.h"

#include <QFileInfo>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

// Qt keeps an idle pool thread 30 s; given back, it ends with the queues'.
TEST(IdleThreads, APoolThreadEndsOnceIdleAsLongAsAQueuesThread)
{
    QThreadPool pool;
    Base::giveBackIdleThreads(pool);
    std::atomic<pid_t> worker = 0;
    pool.start([&worker] { worker = gettid(); });
    ASSERT_TRUE(eventually([&worker] { return worker.load() != 0; }));
    const auto ended = [&worker] {
        return !QFileInfo::exists(QStringLiteral("/proc/self/task/") + QString::number(worker.load()));
    };
    EXPECT_TRUE(eventually(ended, int(Base::SerialQueue::defaultIdleExpiry.count()) + 3000));
}
