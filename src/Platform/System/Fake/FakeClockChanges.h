#pragma once

#include "Platform/System/ClockChanges.h"

#include <algorithm>

namespace Platform::Fake {

// Tells a watcher of a change when the test sets the clock.
class FakeClockChanges : public ClockChanges {
    Q_OBJECT
public:
    using ClockChanges::ClockChanges;
    void setWatching(bool watching) override { m_watchers = std::max(0, m_watchers + (watching ? 1 : -1)); }
    bool isWatching() const override { return m_watchers > 0; }

    void change()
    {
        if (isWatching())
            emit changed();
    }

private:
    int m_watchers = 0;
};

} // namespace Platform::Fake
