#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Base {

// Runs `action` on a thread of its own once `quiet` has passed since the
// last `arm()`, for what is worth keeping a while after use and no longer.
// The thread lives only while a run is due, so something idle holds none.
// `cancel()`, or dropping this object, runs nothing further and waits for a
// run under way.
class AfterQuiet {
public:
    AfterQuiet(QString label, std::chrono::milliseconds quiet, std::function<void()> action);
    ~AfterQuiet();
    AfterQuiet(const AfterQuiet&) = delete;
    AfterQuiet& operator=(const AfterQuiet&) = delete;

    void arm();
    void cancel();

private:
    void waitThenRun();

    QString m_label;
    std::chrono::milliseconds m_quiet;
    std::function<void()> m_action;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_due;
    bool m_waiting = false;
    bool m_cancelled = false;
    std::thread m_thread;
};

} // namespace Base
