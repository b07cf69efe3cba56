#include "Base/Threads/SerialQueue.h"

#include "Base/Log/Log.h"
#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/ThreadName.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Base {

namespace {

// How long a dropped queue waits for its running piece; negative: for ever.
std::atomic<qint64> quitBoundMilliseconds{-1};

} // namespace

SerialQueue::SerialQueue(QString label, std::chrono::milliseconds idleExpiry)
    : m_label(std::move(label))
    , m_idleExpiry(idleExpiry)
{
}

SerialQueue::~SerialQueue()
{
    if (!m_pool)
        return;
    // A queue may be dropped on any thread.
    forgetIdleThreads(*m_pool);
    m_pool->clear();
    const qint64 bound = quitBoundMilliseconds.load();
    if (bound < 0) {
        m_pool->waitForDone();
        return;
    }
    if (m_pool->waitForDone(int(bound)))
        return;
    // The piece may use anything its owner holds, and the owner is going:
    // leaving the thread to it would free that under it.
    Log::app().error("The queue {} did not end its work within {} ms of quitting; the process ends without it",
                     pub(m_label), bound);
    std::_Exit(abandonedExitStatus);
}

void SerialQueue::async(std::function<void()> work)
{
    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(1);
        m_pool->setExpiryTimeout(int(m_idleExpiry.count()));
        endIdleThreadsWhenAsked(*m_pool);
    }
    m_pool->start([label = m_label, work = std::move(work)] {
        nameCurrentThread(label);
        work();
    });
}

void SerialQueue::quitting(std::chrono::milliseconds bound)
{
    quitBoundMilliseconds.store(std::max<qint64>(bound.count(), 0));
}

} // namespace Base
