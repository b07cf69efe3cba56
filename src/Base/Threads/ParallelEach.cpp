#include "Base/Threads/ParallelEach.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Base {

namespace {

struct SharedRun {
    std::function<void(qsizetype)> work;
    qsizetype count = 0;
    std::atomic<qsizetype> next{0};
    std::mutex mutex;
    std::condition_variable helpersDone;
    int activeHelpers = 0;
    bool closed = false;

    void takeIndices()
    {
        for (qsizetype index = next.fetch_add(1); index < count; index = next.fetch_add(1))
            work(index);
    }
};

} // namespace

void ParallelEach::run(QThreadPool& pool, qsizetype count, const std::function<void(qsizetype)>& work, int mostHelpers)
{
    if (count <= 0)
        return;
    auto shared = std::make_shared<SharedRun>();
    shared->work = work;
    shared->count = count;
    const int poolHelpers = mostHelpers >= 0 ? std::min(mostHelpers, pool.maxThreadCount()) : pool.maxThreadCount();
    const int helpers = int(std::min<qsizetype>(count - 1, qsizetype(poolHelpers)));
    for (int helper = 0; helper < helpers; ++helper) {
        pool.start([shared] {
            {
                const std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
                ++shared->activeHelpers;
            }
            shared->takeIndices();
            const std::lock_guard lock(shared->mutex);
            if (--shared->activeHelpers == 0)
                shared->helpersDone.notify_all();
        });
    }
    shared->takeIndices();
    std::unique_lock lock(shared->mutex);
    shared->closed = true;
    shared->helpersDone.wait(lock, [&shared] { return shared->activeHelpers == 0; });
}

} // namespace Base
