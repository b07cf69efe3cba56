#include "Base/Threads/IdleThreads.h"

#include "Base/Threads/SerialQueue.h"

#include <QMutex>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace Base {

namespace {

struct IdlePools {
    IdlePools() { pools.reserve(64); }
    QMutex lock;
    // Made with the first pool, at start: a window's queues grow it in place.
    std::vector<QThreadPool*> pools;
};

// Never destroyed: Qt's global pool goes after the statics made after it.
IdlePools& idlePools()
{
    static auto* pools = new IdlePools;
    return *pools;
}

// Whether it was not yet known.
bool addIdlePool(QThreadPool& pool)
{
    IdlePools& known = idlePools();
    const QMutexLocker locker(&known.lock);
    if (std::find(known.pools.cbegin(), known.pools.cend(), &pool) != known.pools.cend())
        return false;
    known.pools.push_back(&pool);
    return true;
}

void dropIdlePool(QThreadPool* pool)
{
    IdlePools& known = idlePools();
    const QMutexLocker locker(&known.lock);
    std::erase(known.pools, pool);
}

} // namespace

void giveBackIdleThreads(QThreadPool& pool)
{
    pool.setExpiryTimeout(int(SerialQueue::defaultIdleExpiry.count()));
    if (!addIdlePool(pool))
        return;
    // Said before the pool's memory goes; ending its threads meanwhile is
    // held off by the lock.
    QObject::connect(&pool, &QObject::destroyed, [pool = &pool] { dropIdlePool(pool); });
}

void endIdleThreadsWhenAsked(QThreadPool& pool)
{
    addIdlePool(pool);
}

void forgetIdleThreads(QThreadPool& pool)
{
    dropIdlePool(&pool);
}

void endIdleThreads()
{
    IdlePools& known = idlePools();
    const QMutexLocker locker(&known.lock);
    // Without waiting: only a pool with nothing to do is reset, which wakes
    // its idle threads to end and joins them.
    for (QThreadPool* pool : known.pools)
        pool->waitForDone(0);
}

} // namespace Base
