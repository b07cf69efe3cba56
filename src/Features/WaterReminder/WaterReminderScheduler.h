#pragma once

#include "Features/WaterReminder/WaterCalendar.h"
#include "Features/WaterReminder/WaterPlan.h"
#include "Features/WaterReminder/WaterScheduleState.h"
#include "Features/WaterReminder/WaterSuppression.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace Platform {
class ClockChanges;
class SleepWatcher;
} // namespace Platform

namespace Features::WaterReminder {

// Keeps the water reminder's schedule while it is on: the live state, one
// single-shot timer for the next due moment (aimed again on waking and when
// the clock is set), and when due asks the suppression hook, whose readings
// are gathered only then, before showing. GUI thread.
class WaterReminderScheduler : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<double()>;
    using PlanSource = std::function<WaterPlan()>;
    using Reason = std::optional<WaterSuppression::Reason>;
    // Answers once, at once or later; an answer for a check overtaken by
    // another is dropped.
    using Suppression = std::function<void(std::function<void(Reason)> answer)>;

    WaterReminderScheduler(Clock clock, WaterCalendar calendar, PlanSource plan, Platform::SleepWatcher& wake,
                           Platform::ClockChanges& clockChanges, QObject* parent = nullptr);
    ~WaterReminderScheduler() override;

    // Whoever flips the enabled setting calls this; the coordinator fills it.
    std::function<void()> onEnabledChanged;
    void setSuppression(Suppression suppression) { m_suppression = std::move(suppression); }
    void setPresent(std::function<void()> present) { m_present = std::move(present); }

    void start();
    void stop();
    bool isRunning() const { return m_running; }
    const std::optional<WaterScheduleState>& state() const { return m_state; }

    // The interval or hours changed: count afresh from now.
    void planChanged();
    void snooze(int minutes);
    std::optional<double> nextCheck() const;
    // One decision now; when due it waits for the suppression hook's answer.
    void check();
    // When the armed timer fires, none when none is armed.
    std::optional<double> armedFor() const;

signals:
    void checked(Features::WaterReminder::WaterScheduleState::Outcome outcome);

private:
    void arm();
    void decide(double now, Reason reason);

    Clock m_clock;
    WaterCalendar m_calendar;
    PlanSource m_plan;
    Platform::SleepWatcher& m_wake;
    Platform::ClockChanges& m_clockChanges;
    Suppression m_suppression;
    std::function<void()> m_present;
    bool m_running = false;
    std::optional<WaterScheduleState> m_state;
    QTimer m_timer;
    std::optional<double> m_armedFor;
    quint64 m_generation = 0;
    QList<QMetaObject::Connection> m_observers;
};

} // namespace Features::WaterReminder
