#pragma once

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace Core {

// Time for the file searches and other debounced work: a monotonic reading
// and single-shot timers on the GUI thread. Tests derive a clock they move by
// hand.
class GatheringClock {
public:
    GatheringClock();
    virtual ~GatheringClock();
    GatheringClock(const GatheringClock&) = delete;
    GatheringClock& operator=(const GatheringClock&) = delete;

    // Seconds from an arbitrary start.
    virtual double now() const;
    // Runs `action` once, `delay` seconds from now, unless cancelled first.
    virtual int schedule(double delay, std::function<void()> action);
    virtual void cancel(int timer);

    // The clock of the shared searches.
    static GatheringClock& system();

private:
    std::unique_ptr<QObject> m_context;
    QHash<int, QTimer*> m_timers;
    int m_lastTimer = 0;
};

} // namespace Core
