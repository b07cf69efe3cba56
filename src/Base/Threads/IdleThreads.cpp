#include "Base/Threads/IdleThreads.h"

#include "Base/Threads/SerialQueue.h"

#include <QThreadPool>

namespace Base {

void giveBackIdleThreads(QThreadPool& pool)
{
    pool.setExpiryTimeout(int(SerialQueue::defaultIdleExpiry.count()));
}

} // namespace Base
