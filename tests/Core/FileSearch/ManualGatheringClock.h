#pragma once

#include "Core/FileSearch/GatheringClock.h"

#include <QMap>

#include <functional>

// A clock for the file searches that only moves when a test moves it; its
// timers fire, in order, as the time passes them.
class ManualGatheringClock : public Core::GatheringClock {
public:
    double now() const override { return m_now; }

    int schedule(double delay, std::function<void()> action) override
    {
        const int id = ++m_last;
        m_timers.insert(id, {m_now + delay, std::move(action)});
        return id;
    }

    void cancel(int timer) override { m_timers.remove(timer); }

    void advance(double seconds)
    {
        const double until = m_now + seconds;
        while (true) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->at <= until && (next == m_timers.end() || it->at < next->at))
                    next = it;
            }
            if (next == m_timers.end())
                break;
            m_now = next->at;
            const std::function<void()> action = next->action;
            m_timers.erase(next);
            action();
        }
        m_now = until;
    }

    int pendingTimers() const { return int(m_timers.size()); }

private:
    struct Timer {
        double at;
        std::function<void()> action;
    };
    double m_now = 100;
    int m_last = 0;
    QMap<int, Timer> m_timers;
};
