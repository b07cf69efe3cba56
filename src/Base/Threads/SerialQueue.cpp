#include "Base/Threads/SerialQueue.h"

#include "Base/Threads/ThreadName.h"

#include <QThreadPool>

namespace Base {

SerialQueue::SerialQueue(QString label, std::chrono::milliseconds idleExpiry)
    : m_label(std::move(label))
    , m_idleExpiry(idleExpiry)
{
}

SerialQueue::~SerialQueue()
{
    if (!m_pool)
        return;
    m_pool->clear();
    m_pool->waitForDone();
}

void SerialQueue::async(std::function<void()> work)
{
    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(1);
        m_pool->setExpiryTimeout(int(m_idleExpiry.count()));
    }
    m_pool->start([label = m_label, work = std::move(work)] {
        nameCurrentThread(label);
        work();
    });
}

} // namespace Base
