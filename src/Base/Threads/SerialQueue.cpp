#include "Base/Threads/SerialQueue.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Base {

SerialQueue::SerialQueue(QString label)
    : m_label(std::move(label))
{
}

SerialQueue::~SerialQueue()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
}

void SerialQueue::async(std::function<void()> work)
{
    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(m_label);
        m_context = std::make_unique<QObject>();
        m_context->moveToThread(m_thread.get());
        m_thread->start();
    }
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

} // namespace Base
