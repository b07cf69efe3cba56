#pragma once

#include "Support/LongestEventLoopPause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// Runs a step of a scenario from the GUI thread's event loop, lets the loop
// run a short while after it, and gives the longest stretch meanwhile in
// which the loop did not turn. What counts against `boundMs` is the time the
// thread slept in it (`blockedNs()`: a reply, a child, a lock, a read):
// neither its own work nor a wait for a core on a loaded machine, so a step
// that waits on another program shows, and only that.
class GuiThreadWatchdog {
public:
    static constexpr qint64 boundMs = 100;

    static LongestEventLoopPause::Gap pauseDuring(const std::function<void()>& step, int settleMs = 10)
    {
        LongestEventLoopPause pause(2);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            step();
            ran = true;
        });
        QElapsedTimer settled;
        bool settling = false;
        while (!settling || settled.elapsed() < settleMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (ran && !settling) {
                settling = true;
                settled.start();
            }
        }
        return pause.longestBlocked();
    }
};
