#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace Base {

class SerialQueue;

// Work for the latest request only, away from the GUI thread, so that a
// slow disk or dictionary never holds up typing. Every request and every
// cancel raises the generation: work that has not started when a newer
// request came never starts, and the answer of an older one is dropped.
class LatestWork {
public:
    // What runs on the GUI thread with the work's result.
    using Finish = std::function<void()>;
    using Work = std::function<Finish()>;

    explicit LatestWork(QString label);
    ~LatestWork();
    LatestWork(const LatestWork&) = delete;
    LatestWork& operator=(const LatestWork&) = delete;

    // `work` runs on the queue; the step it returns runs on the GUI thread,
    // unless a newer request or a cancel came first.
    void run(Work work);
    void cancel();

private:
    std::shared_ptr<std::atomic<quint64>> m_generation;
    std::unique_ptr<QObject> m_receiver;
    // Declared last, so it is stopped before the receiver goes.
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace Base
