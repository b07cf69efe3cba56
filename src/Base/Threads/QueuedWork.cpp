#include "Base/Threads/QueuedWork.h"

#include "Base/Threads/SerialQueue.h"

#include <QMetaObject>
#include <QObject>

namespace Base {

QueuedWork::QueuedWork(QString label)
    : m_receiver(std::make_unique<QObject>())
    , m_queue(std::make_unique<SerialQueue>(std::move(label)))
{
}

QueuedWork::~QueuedWork() = default;

void QueuedWork::cancel()
{
    ++m_generation;
    m_waiting = 0;
}

void QueuedWork::post(std::function<Step()> work)
{
    ++m_waiting;
    // The queue is stopped before the receiver goes, and the receiver takes
    // with it the finishes still on their way, so both may use `this`.
    m_queue->async([this, generation = m_generation, work = std::move(work)] {
        Step finish = work();
        QMetaObject::invokeMethod(
            m_receiver.get(),
            [this, generation, finish = std::move(finish)] {
                if (m_generation != generation)
                    return;
                --m_waiting;
                finish();
            },
            Qt::QueuedConnection);
    });
}

} // namespace Base
