#include "Base/Threads/ParallelEach.h"

#include <QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

// A lower priority for this thread alone (nice is per thread on Linux): the
// work keeps a tenth of a normal share on a busy machine. A waking GUI thread
// can still wait a scheduler tick or more behind it. Idle scheduling measured
// no better for those waits and halved the work's speed under load.
void parallelEachLowerThisThread()
{
    setpriority(PRIO_PROCESS, id_t(gettid()), ParallelEach::backgroundNice);
}

} // namespace

void ParallelEach::runInBackground(qsizetype count, const std::function<void(qsizetype)>& work, int threads)
{
    if (count <= 0)
        return;
    if (count == 1) {
        work(0);
        return;
    }
    std::atomic<qsizetype> next{0};
    const auto takeIndices = [&] {
        for (qsizetype index = next.fetch_add(1); index < count; index = next.fetch_add(1))
            work(index);
    };
    std::vector<std::thread> running;
    const qsizetype wanted = std::clamp<qsizetype>(qsizetype(threads), 1, count);
    running.reserve(size_t(wanted));
    for (qsizetype thread = 0; thread < wanted; ++thread) {
        try {
            running.emplace_back([&] {
                parallelEachLowerThisThread();
                takeIndices();
            });
        } catch (const std::system_error&) {
            break; // no more threads to be had: those made do it all
        }
    }
    if (running.empty())
        takeIndices();
    for (std::thread& thread : running)
        thread.join();
}

void ParallelEach::runOn(QThreadPool* pool, qsizetype count, const std::function<void(qsizetype)>& work, int mostHelpers)
{
    if (pool) {
        run(*pool, count, work, mostHelpers);
        return;
    }
    for (qsizetype index = 0; index < count; ++index)
        work(index);
}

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
