#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

// How long a test waits by default for what another thread or process makes
// true. Long: a passing wait returns at once, and a machine busy with other
// work can take seconds to run a child process.
inline constexpr int eventuallyTimeoutMs = 10000;

// Where this process is a copy of the test program that a test runs
// (Support/TestCopy), the monotonic millisecond by which its waits end, so
// that it still prints what it found before its parent stops waiting for it.
inline constexpr const char* testCopyDeadlineVariable = "TESSARY_TEST_COPY_DEADLINE_MS";

inline qint64 monotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What is left of a copy's time for a wait; no bound outside a copy.
inline qint64 testCopyTimeLeftMs()
{
    static const qint64 deadline = qgetenv(testCopyDeadlineVariable).toLongLong();
    if (deadline <= 0)
        return std::numeric_limits<qint64>::max();
    return std::max<qint64>(0, deadline - monotonicMilliseconds());
}

// Waits for a condition that another thread or the event loop makes true,
// processing events meanwhile; gives whether it became true in time.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = eventuallyTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 bound = std::min<qint64>(timeoutMs, testCopyTimeLeftMs());
    while (!condition()) {
        if (clock.elapsed() > bound)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}
