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
    const quint64 generation = m_generation.load();
    ++m_waiting;
    // The queue is stopped before this object's members go, so its pieces may
    // use them.
    m_queue->async([this, generation, work = std::move(work)] {
        if (m_generation.load() != generation)
            return;
        Step finish = work();
        QMetaObject::invokeMethod(
            m_receiver.get(),
            [this, generation, finish = std::move(finish)] {
                if (m_generation.load() != generation)
                    return;
                --m_waiting;
                finish();
            },
            Qt::QueuedConnection);
    });
}

} // namespace Base
