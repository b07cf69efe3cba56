#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QThreadPool;

namespace Base {

// Work that must leave the GUI thread and run one piece at a time, in the
// order given. The pieces run on a thread that is started for them and given
// back once the queue has been idle for `idleExpiry`; while a piece runs, the
// thread carries the queue's label as its name. Dropping the queue lets the
// running piece finish and discards the rest. Pieces are added from one
// thread.
class SerialQueue {
public:
    static constexpr std::chrono::milliseconds defaultIdleExpiry{5000};
    static constexpr std::chrono::milliseconds defaultQuitBound{3000};
    // The process's exit status when it ends with a piece abandoned.
    static constexpr int abandonedExitStatus = 70;

    explicit SerialQueue(QString label, std::chrono::milliseconds idleExpiry = defaultIdleExpiry);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return m_label; }

    void async(std::function<void()> work);

    // Said once the application has torn down and only its objects' ends are
    // left. From then on a queue dropped with a piece that does not end
    // within `bound` (a read stuck on a FIFO, a mount that went away) is
    // abandoned: that is logged and the process ends there and then, with
    // abandonedExitStatus, so nothing the piece may still touch is freed
    // under it.
    static void quitting(std::chrono::milliseconds bound = defaultQuitBound);

private:
    QString m_label;
    std::chrono::milliseconds m_idleExpiry;
    // Made with the first piece: a queue never used costs no more than its label.
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace Base
