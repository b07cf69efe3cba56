#pragma once

#include "Platform/Desktop/SleepWatcher.h"

namespace Platform::Fake {

// Sleeps when the test says so, and only to a watcher that watches.
class FakeSleepWatcher : public SleepWatcher {
    Q_OBJECT
public:
    using SleepWatcher::SleepWatcher;
    void setWatching(bool watching) override { m_watching = watching; }
    bool isWatching() const override { return m_watching; }

    void sleep()
    {
        if (m_watching)
            emit aboutToSleep();
    }

    void wake() { emit woke(); }

private:
    bool m_watching = false;
};

} // namespace Platform::Fake
