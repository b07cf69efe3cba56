#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QObject;

namespace Base {

class SerialQueue;

// Work that leaves the GUI thread on a serial queue and is finished, with
// what it returned, on the thread that made this object: its owner's. Every
// piece of work runs; its finish is dropped when a cancel came after the
// request or this object has gone. Declare it after what its work refers to,
// so that the running piece ends before those go.
class QueuedWork {
public:
    explicit QueuedWork(QString label);
    ~QueuedWork();
    QueuedWork(const QueuedWork&) = delete;
    QueuedWork& operator=(const QueuedWork&) = delete;

    // `work` runs on the queue; `finish` then runs on the owner's thread with
    // its result, or with nothing when it returns nothing.
    template <typename Work, typename Finish>
    void run(Work work, Finish finish);
    // Work with nothing to finish.
    template <typename Work>
    void run(Work work)
    {
        run(std::move(work), [] {});
    }
    // Drops the finishes of every earlier request, then runs this one.
    template <typename Work, typename Finish>
    void runLatest(Work work, Finish finish)
    {
        cancel();
        run(std::move(work), std::move(finish));
    }

    // Drops the finishes of every request made so far.
    void cancel();
    // Whether a request made since the last cancel has still to finish.
    bool isBusy() const { return m_waiting > 0; }
    // Raised by every cancel.
    quint64 generation() const { return m_generation; }

private:
    using Step = std::function<void()>;
    void post(std::function<Step()> work);

    quint64 m_generation = 0;
    int m_waiting = 0;
    std::unique_ptr<QObject> m_receiver;
    // Last, so that it is stopped before the receiver its finishes go to.
    std::unique_ptr<SerialQueue> m_queue;
};

template <typename Work, typename Finish>
void QueuedWork::run(Work work, Finish finish)
{
    post([work = std::move(work), finish = std::move(finish)]() mutable -> Step {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            return std::move(finish);
        } else {
            return [finish = std::move(finish), result = work()]() mutable { finish(std::move(result)); };
        }
    });
}

} // namespace Base
