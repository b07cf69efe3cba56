#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"
#include "Features/Automation/Rules/AutomationRule.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QTimeZone>
#include <QTimer>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace Platform {
class SleepWatcher;
}

namespace Features::Automation {

// One precise timer for the next minute a time rule is due. It is planned
// after the later of now and the last planned minute, so an early tick
// never reports a minute twice; a tick 60 seconds or more late (the
// computer slept through it) reports nothing. A change of the system clock
// (a timerfd cancelled on set) or a wake plans again; the missed minute is
// not reported.
class AutomationClockSource : public AutomationEventSource {
public:
    using Rules = std::function<QList<AutomationRule>()>;
    static constexpr qint64 lateLimitSeconds = 60;

    AutomationClockSource(Rules rules, Platform::SleepWatcher& sleep);
    ~AutomationClockSource() override;

    void start(Report report) override;
    void stop() override;
    void replan() override;

    // For tests: the clock and the person's calendar.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    const std::optional<QDateTime>& planned() const { return m_planned; }
    // What the timer does when it goes off.
    void fired();
    // What a clock change does.
    void clockChanged();

private:
    QDateTime now() const;
    void armClockChange();

    Rules m_rules;
    Platform::SleepWatcher& m_sleep;
    Report m_report;
    QTimer m_timer;
    std::function<QDateTime()> m_now;
    QTimeZone m_zone;
    std::optional<QDateTime> m_planned;
    std::optional<QDateTime> m_lastPlanned;
    QMetaObject::Connection m_wake;
    int m_clockFd = -1;
    std::unique_ptr<QSocketNotifier> m_clockNotifier;
};

} // namespace Features::Automation
