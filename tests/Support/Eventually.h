#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// How long a test waits by default for what another thread or process makes
// true. Long: a passing wait returns at once, and a machine busy with other
// work can take seconds to run a child process.
inline constexpr int eventuallyTimeoutMs = 10000;

// Waits for a condition that another thread or the event loop makes true,
// processing events meanwhile; gives whether it became true in time.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = eventuallyTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}
