#pragma once

#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Base {

// Tasks that make further tasks (folders that hold folders), run on the
// calling thread and on free threads of a pool. Each thread has its own
// queue: it works its newest task first, so a subtree stays with the thread
// that opened it, and one that runs dry takes the oldest task of another,
// the largest piece left. A thread is a slot, 0 for the caller; work keeps
// per-slot state (a listing buffer, sums) in a vector of `slotsFor(pool)`.
// As with ParallelEach, helpers that start after the work ran out leave at
// once, so it never waits on a thread the pool cannot give.
template<typename Task>
class WorkStealing {
public:
    class Slot {
    public:
        int index() const { return m_index; }
        void push(Task task) { m_run.push(m_index, std::move(task)); }

    private:
        friend class WorkStealing;
        Slot(WorkStealing& run, int index)
            : m_run(run)
            , m_index(index)
        {
        }
        WorkStealing& m_run;
        int m_index;
    };

    using Work = std::function<void(Task&, Slot&)>;

    static int slotsFor(const QThreadPool* pool) { return pool ? pool->maxThreadCount() + 1 : 1; }

    // Returns when every task, the first ones and all they pushed, was worked.
    static void run(QThreadPool* pool, std::vector<Task> first, Work work)
    {
        auto shared = std::shared_ptr<WorkStealing>(new WorkStealing(slotsFor(pool), std::move(work)));
        for (Task& task : first)
            shared->push(0, std::move(task));
        if (pool) {
            for (int helper = 1; helper < int(shared->m_slots.size()); ++helper)
                pool->start([shared] { shared->help(); });
        }
        shared->workAs(0);
        shared->closeAndWaitForHelpers();
    }

private:
    struct Queue {
        std::mutex mutex;
        std::deque<Task> tasks;
    };

    WorkStealing(int slotCount, Work work)
        : m_work(std::move(work))
    {
        m_slots.reserve(size_t(slotCount));
        for (int slot = 0; slot < slotCount; ++slot)
            m_slots.push_back(std::make_unique<Queue>());
    }

    void push(int slot, Task task)
    {
        m_outstanding.fetch_add(1, std::memory_order_relaxed);
        {
            const std::lock_guard lock(m_slots[size_t(slot)]->mutex);
            m_slots[size_t(slot)]->tasks.push_back(std::move(task));
        }
        if (m_sleepers.load(std::memory_order_relaxed) > 0)
            m_wake.notify_one();
    }

    bool take(int slot, Task& task)
    {
        for (;;) {
            if (takeOwn(slot, task) || steal(slot, task))
                return true;
            if (m_outstanding.load(std::memory_order_acquire) == 0)
                return false;
            // Another thread still works and may push: wait briefly for it.
            std::unique_lock lock(m_wakeMutex);
            m_sleepers.fetch_add(1, std::memory_order_relaxed);
            m_wake.wait_for(lock, std::chrono::microseconds(500));
            m_sleepers.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    bool takeOwn(int slot, Task& task)
    {
        Queue& queue = *m_slots[size_t(slot)];
        const std::lock_guard lock(queue.mutex);
        if (queue.tasks.empty())
            return false;
        task = std::move(queue.tasks.back());
        queue.tasks.pop_back();
        return true;
    }

    bool steal(int slot, Task& task)
    {
        const size_t count = m_slots.size();
        for (size_t step = 1; step < count; ++step) {
            Queue& queue = *m_slots[(size_t(slot) + step) % count];
            const std::lock_guard lock(queue.mutex);
            if (!queue.tasks.empty()) {
                task = std::move(queue.tasks.front());
                queue.tasks.pop_front();
                return true;
            }
        }
        return false;
    }

    void workAs(int slot)
    {
        Slot handle(*this, slot);
        Task task;
        while (take(slot, task)) {
            m_work(task, handle);
            task = Task();
            if (m_outstanding.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_wake.notify_all();
        }
    }

    void help()
    {
        int slot = 0;
        {
            const std::lock_guard lock(m_helpersMutex);
            if (m_closed)
                return;
            slot = ++m_joined;
            ++m_activeHelpers;
        }
        workAs(slot);
        const std::lock_guard lock(m_helpersMutex);
        if (--m_activeHelpers == 0)
            m_helpersLeft.notify_all();
    }

    void closeAndWaitForHelpers()
    {
        std::unique_lock lock(m_helpersMutex);
        m_closed = true;
        m_helpersLeft.wait(lock, [this] { return m_activeHelpers == 0; });
    }

    const Work m_work;
    std::vector<std::unique_ptr<Queue>> m_slots;
    std::atomic<long> m_outstanding{0};
    std::atomic<int> m_sleepers{0};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;

    std::mutex m_helpersMutex;
    std::condition_variable m_helpersLeft;
    int m_joined = 0;
    int m_activeHelpers = 0;
    bool m_closed = false;
};

} // namespace Base
