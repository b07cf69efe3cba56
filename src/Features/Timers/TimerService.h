#pragma once

#include "Features/Timers/FocusBreaks.h"
#include "Features/Timers/FocusTransition.h"
#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerState.h"
#include "Shell/Services/FocusState.h"
#include "Shell/Services/RunningTimers.h"

#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace Features::Timers {

class TimerStore;

// The one owner of the timers' state, on the GUI thread. Every change loads
// the file first, takes the time from the clock, saves through the store and
// tells the hooks; a half-second ticker, running only while started, moves
// the state on and reports what ended. Endings wait until `setOnEvent`.
// Other features read it as their `Shell::RunningTimers` and `Shell::FocusState`.
class TimerService : public QObject, public Shell::RunningTimers, public Shell::FocusState {
    Q_OBJECT

public:
    using Clock = std::function<double()>; // seconds since 1970
    using EventHook = std::function<void(const TimerEvent&, bool whileClosed)>;

    static constexpr int tickMilliseconds = 500;

    TimerService(std::unique_ptr<TimerStore> store, Clock clock, TimerCalendar calendar, std::function<FocusBreaks()> breaks);
    ~TimerService() override;

    const TimerState& state() const { return m_state; }
    double now() const { return m_now; }
    // The clock read afresh, published nowhere: for views that show tenths.
    double currentTime() const { return m_clock(); }
    const TimerCalendar& calendar() const { return m_calendar; }
    bool isRunning() const { return m_isRunning; }
    TimerStore& store() const { return *m_store; }
    QList<Line> lines(int most) const override;
    void watch(QObject* context, std::function<void()> changed) override;
    bool isFocusWorking() const override;

    void setOnEvent(EventHook hook);
    void setOnActivityChanged(std::function<void()> hook) { m_onActivityChanged = std::move(hook); }
    void setOnWorkTransition(std::function<void(FocusTransition)> hook) { m_onWorkTransition = std::move(hook); }

    void loadIfNeeded();
    void start();
    void stop();
    void tick();
    int sessionsInCycle() const;

    CountdownTimer addTimer(double seconds, const QString& label);
    void cancel(const QUuid& id);
    void togglePause(const QUuid& id);
    void toggleStopwatch();
    void lap();
    void resetStopwatch();
    void startFocus(double seconds);
    void toggleFocusPause();
    void skipFocusPhase();
    bool extendFocus();
    void stopFocus();
    void forgetFocusHistory();

signals:
    // The state or the time moved.
    void changed();

private:
    template <typename Change> auto change(Change apply);
    void report(const QList<TimerEvent>& events, bool whileClosed);
    void publishNow();

    std::unique_ptr<TimerStore> m_store;
    Clock m_clock;
    TimerCalendar m_calendar;
    std::function<FocusBreaks()> m_breaks;
    TimerState m_state;
    double m_now = 0;
    bool m_loaded = false;
    bool m_isRunning = false;
    QTimer* m_ticker = nullptr;
    EventHook m_onEvent;
    std::function<void()> m_onActivityChanged;
    std::function<void(FocusTransition)> m_onWorkTransition;
    QList<std::pair<TimerEvent, bool>> m_held;
};

} // namespace Features::Timers
