#include "Core/InputTap/InputTapThread.h"

#include <QMetaObject>
#include <QSemaphore>

namespace Core {

namespace {

class LoopThread : public QThread {
public:
    LoopThread(QObject** runLoop, QSemaphore* ready) : m_runLoop(runLoop), m_ready(ready) {}

protected:
    void run() override
    {
        QObject anchor;
        *m_runLoop = &anchor;
        m_ready->release();
        exec();
    }

private:
    QObject** m_runLoop;
    QSemaphore* m_ready;
};

} // namespace

InputTapThread::InputTapThread() = default;

InputTapThread::~InputTapThread()
{
    stop();
    for (auto& thread : m_stopping)
        thread->wait();
}

void InputTapThread::start()
{
    if (m_thread)
        return;
    forgetFinished();
    QSemaphore ready;
    QObject* runLoop = nullptr;
    auto thread = std::make_unique<LoopThread>(&runLoop, &ready);
    thread->setObjectName(QStringLiteral("com.tessary.input-tap"));
    thread->start(QThread::HighestPriority);
    ready.acquire();
    m_runLoop = runLoop;
    m_thread = std::move(thread);
}

void InputTapThread::stop()
{
    if (!m_runLoop)
        return;
    // Queued behind the work scheduled before, so that work still runs.
    QMetaObject::invokeMethod(m_runLoop, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_runLoop = nullptr;
    m_stopping.push_back(std::move(m_thread));
    forgetFinished();
}

bool InputTapThread::schedule(std::function<void()> work) const
{
    if (!m_runLoop)
        return false;
    return QMetaObject::invokeMethod(m_runLoop, std::move(work), Qt::QueuedConnection);
}

void InputTapThread::forgetFinished()
{
    std::erase_if(m_stopping, [](const std::unique_ptr<QThread>& thread) { return thread->isFinished(); });
}

} // namespace Core
