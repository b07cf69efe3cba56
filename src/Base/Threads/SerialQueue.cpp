#include "Base/Threads/SerialQueue.h"

#include <QThread>
#include <QThreadPool>

#include <pthread.h>

namespace Base {

namespace {

// The pool's thread takes the label of the queue it works for, under the
// kernel's limit of 15 bytes, so that debuggers and `top -H` show whose it is.
void nameCurrentThread(const QString& label)
{
    QThread* thread = QThread::currentThread();
    if (thread->objectName() == label)
        return;
    thread->setObjectName(label);
    pthread_setname_np(pthread_self(), label.toUtf8().left(15).constData());
}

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
