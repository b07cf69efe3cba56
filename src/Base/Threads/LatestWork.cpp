#include "Base/Threads/LatestWork.h"

#include "Base/Threads/SerialQueue.h"

#include <QMetaObject>
#include <QObject>

namespace Base {

LatestWork::LatestWork(QString label)
    : m_generation(std::make_shared<std::atomic<quint64>>(0))
    , m_receiver(std::make_unique<QObject>())
    , m_queue(std::make_unique<SerialQueue>(std::move(label)))
{
}

LatestWork::~LatestWork() = default;

void LatestWork::run(Work work)
{
    const quint64 generation = ++*m_generation;
    QObject* receiver = m_receiver.get();
    m_queue->async([receiver, current = m_generation, generation, work = std::move(work)] {
        if (current->load() != generation)
            return; // overtaken before it started
        Finish finish = work();
        QMetaObject::invokeMethod(
            receiver,
            [current, generation, finish = std::move(finish)] {
                if (current->load() == generation && finish)
                    finish();
            },
            Qt::QueuedConnection);
    });
}

void LatestWork::cancel()
{
    ++*m_generation;
}

} // namespace Base
