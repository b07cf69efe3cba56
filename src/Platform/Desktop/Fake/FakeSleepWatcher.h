#pragma once

#include "Platform/Desktop/Session/SleepWatcher.h"

#include <algorithm>

namespace Platform::Fake {

// Sleeps when the test says so, and only to a watcher that watches.
class FakeSleepWatcher : public SleepWatcher {
    Q_OBJECT
public:
    using SleepWatcher::SleepWatcher;
    void setWatching(bool watching) override { m_watchers = std::max(0, m_watchers + (watching ? 1 : -1)); }
    bool isWatching() const override { return m_watchers > 0; }

    void sleep()
    {
        if (isWatching())
            emit aboutToSleep();
    }

    void wake() { emit woke(); }

private:
    int m_watchers = 0;
};

} // namespace Platform::Fake
