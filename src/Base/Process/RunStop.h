#pragma once

#include <mutex>

namespace Base {

class ChildProcess;

// Ends, from another thread, the program a run waits on and every run after
// it (a quit that must not wait for a long job): the program's process group
// is killed at once, so the run ends as its program did, and a run asked for
// once stopped starts nothing. Stopping is for good.
class RunStop {
public:
    void stop();
    bool isStopped() const;

    // The run's side. Holds `child` for a stop until released, and is
    // released before the child is reaped, so that a stop never signals an
    // id that may have been given to another process. False, with nothing
    // held, once stopped.
    bool hold(ChildProcess& child);
    void release();

private:
    mutable std::mutex m_lock;
    ChildProcess* m_child = nullptr;
    bool m_stopped = false;
};

} // namespace Base
