#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Waits for a condition that another thread or the event loop makes true,
// processing events meanwhile; gives whether it became true in time. The
// default is long: a passing wait returns at once, and a machine busy with
// other work can take seconds to run a child process.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = 10000)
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
