#include "Features/WaterReminder/WaterReminderScheduler.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Platform/System/ClockChanges.h"

#include <algorithm>
#include <cmath>

namespace Features::WaterReminder {

WaterReminderScheduler::WaterReminderScheduler(Clock clock, WaterCalendar calendar, PlanSource plan,
                                               Platform::SleepWatcher& wake, Platform::ClockChanges& clockChanges,
                                               QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_calendar(std::move(calendar))
    , m_plan(std::move(plan))
    , m_wake(wake)
    , m_clockChanges(clockChanges)
{
    m_timer.setSingleShot(true);
    // Whole seconds are enough, and let the system gather wake-ups.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_armedFor.reset();
        check();
    });
}

WaterReminderScheduler::~WaterReminderScheduler()
{
    stop();
}

void WaterReminderScheduler::start()
{
    if (m_running)
        return;
    m_running = true;
    m_state = WaterScheduleState::startingAt(m_clock());
    m_observers.append(connect(&m_wake, &Platform::SleepWatcher::woke, this, &WaterReminderScheduler::arm));
    m_observers.append(connect(&m_clockChanges, &Platform::ClockChanges::changed, this, &WaterReminderScheduler::arm));
    m_clockChanges.setWatching(true);
    arm();
    Base::Log::water().notice("Water reminder on");
}

void WaterReminderScheduler::stop()
{
    if (!m_running)
        return;
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
    m_clockChanges.setWatching(false);
    m_timer.stop();
    m_armedFor.reset();
    ++m_generation;
    m_state.reset();
    m_running = false;
    Base::Log::water().notice("Water reminder off");
}

std::optional<double> WaterReminderScheduler::nextCheck() const
{
    if (!m_state)
        return std::nullopt;
    return m_state->due(m_plan(), m_calendar);
}

std::optional<double> WaterReminderScheduler::armedFor() const
{
    return m_timer.isActive() ? m_armedFor : std::nullopt;
}

void WaterReminderScheduler::arm()
{
    m_timer.stop();
    m_armedFor.reset();
    if (!m_running)
        return;
    const std::optional<double> next = nextCheck();
    if (!next || !std::isfinite(*next))
        return;
    const double now = m_clock();
    const double fire = std::max(now, *next);
    // Far moments are aimed at in steps a timer can hold; the check then
    // finds it not yet due and aims again.
    const double seconds = std::min(fire - now, 86400.0 * 7);
    m_armedFor = fire;
    m_timer.start(int(std::ceil(seconds * 1000.0)));
}

void WaterReminderScheduler::check()
{
    if (!m_running || !m_state)
        return;
    const double now = m_clock();
    const double due = m_state->due(m_plan(), m_calendar);
    if (now + 1.0 < due || !m_suppression) {
        decide(now, std::nullopt);
        return;
    }
    const quint64 generation = ++m_generation;
    m_suppression([this, generation, now](Reason reason) {
        if (generation == m_generation && m_running)
            decide(now, reason);
    });
}

void WaterReminderScheduler::decide(double now, Reason reason)
{
    if (!m_running || !m_state)
        return;
    WaterScheduleState next = *m_state;
    const WaterScheduleState::Outcome outcome = next.fire(now, m_plan(), m_calendar, reason.has_value());
    m_state = next;
    arm();
    switch (outcome) {
    case WaterScheduleState::Outcome::show:
        Base::Log::water().notice("Water reminder shown");
        if (m_present)
            m_present();
        break;
    case WaterScheduleState::Outcome::heldBack:
        Base::Log::water().notice("Water reminder held back: {}",
                                  Base::pub(reason ? WaterSuppression::rawValue(*reason) : QStringLiteral("unknown")));
        break;
    case WaterScheduleState::Outcome::gaveUp:
        Base::Log::water().notice("Water reminder given up after a whole interval held back");
        break;
    case WaterScheduleState::Outcome::nothing:
        break;
    }
    emit checked(outcome);
}

void WaterReminderScheduler::planChanged()
{
    if (!m_running)
        return;
    if (m_state)
        *m_state = WaterScheduleState::startingAt(m_clock());
    ++m_generation;
    arm();
}

void WaterReminderScheduler::snooze(int minutes)
{
    if (!m_running)
        return;
    if (m_state) {
        m_state->snoozedUntil = m_clock() + double(minutes) * 60.0;
        m_state->pendingSince.reset();
        m_state->retryAt.reset();
    }
    ++m_generation;
    arm();
}

} // namespace Features::WaterReminder
