#pragma once

#include "Core/Beat/TickSchedule.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace Core {

class TickSubscription;

// The one beat a thread's periodic refreshes share, so that a readout, the
// network counters and a section's sample wake the process once between
// them rather than each on its own timer. It beats at the shortest period
// subscribed, on whole multiples of it, and holds no timer while nobody
// listens. Used on the thread that made it; the GUI thread's is owned by
// CoreServices and handed to what subscribes.
class SharedTick : public QObject {
    Q_OBJECT
public:
    explicit SharedTick(QObject* parent = nullptr);
    ~SharedTick() override;

    // A period given in seconds: to the millisecond, from one to a day.
    static std::chrono::milliseconds periodOf(double seconds);

    // Runs onBeat about every period until the subscription is dropped. The
    // first run comes about a period from now.
    [[nodiscard]] std::unique_ptr<TickSubscription> subscribe(std::chrono::milliseconds period,
                                                              std::function<void()> onBeat);

    bool isRunning() const;
    // The beat's period: the shortest subscribed; zero while nobody listens.
    std::chrono::milliseconds period() const;
    int subscriberCount() const;

private:
    friend class TickSubscription;
    static qint64 steadyMilliseconds();
    void unsubscribe(TickSchedule::Id id);
    void arm();
    void beat();

    TickSchedule m_schedule;
    // Shared, so that a run that drops its own subscription is not destroyed mid-call.
    std::map<TickSchedule::Id, std::shared_ptr<std::function<void()>>> m_runs;
    QTimer m_timer;
};

// A place on a SharedTick; dropping it unsubscribes.
class TickSubscription {
public:
    TickSubscription(SharedTick& tick, TickSchedule::Id id);
    ~TickSubscription();
    TickSubscription(const TickSubscription&) = delete;
    TickSubscription& operator=(const TickSubscription&) = delete;

private:
    QPointer<SharedTick> m_tick;
    TickSchedule::Id m_id;
};

} // namespace Core
