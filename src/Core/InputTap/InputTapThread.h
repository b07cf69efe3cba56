#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace Core {

// The dedicated thread of the program's event taps, with an event loop of its
// own so tap callbacks never wait for the GUI thread. Started and stopped on
// the GUI thread.
class InputTapThread {
public:
    InputTapThread();
    // Stops a running thread and waits for every thread it started.
    ~InputTapThread();

    // Does nothing while the thread runs. Returns once `runLoop` is set.
    void start();
    // Lets the thread finish what was scheduled before, then end. Clears
    // `runLoop` and `thread` at once; does nothing without a run loop.
    void stop();

    // Lives on the thread while it runs; the context of work scheduled there.
    QObject* runLoop() const { return m_runLoop; }
    QThread* thread() const { return m_thread.get(); }

    // Runs `work` on the thread after what was scheduled before; false when
    // the thread is not running.
    bool schedule(std::function<void()> work) const;

private:
    void forgetFinished();

    std::unique_ptr<QThread> m_thread;
    QObject* m_runLoop = nullptr;
    // Stopped threads that may still be finishing their last work.
    std::vector<std::unique_ptr<QThread>> m_stopping;
};

} // namespace Core
