#include "Features/Automation/Sources/AutomationClockSource.h"

#include "Base/Log/Log.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/AutomationLogic.h"
#include "Platform/Desktop/Session/SleepWatcher.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace Features::Automation {

AutomationClockSource::AutomationClockSource(Rules rules, Platform::SleepWatcher& sleep)
    : m_rules(std::move(rules))
    , m_sleep(sleep)
    , m_zone(QTimeZone::systemTimeZone())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fired(); });
}

AutomationClockSource::~AutomationClockSource()
{
    stop();
}

QDateTime AutomationClockSource::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

void AutomationClockSource::start(Report report)
{
    stop();
    m_report = std::move(report);
    m_wake = QObject::connect(&m_sleep, &Platform::SleepWatcher::woke, [this] { replan(); });
    armClockChange();
}

void AutomationClockSource::stop()
{
    m_timer.stop();
    QObject::disconnect(m_wake);
    m_clockNotifier.reset();
    if (m_clockFd >= 0)
        ::close(m_clockFd);
    m_clockFd = -1;
    m_planned.reset();
    m_lastPlanned.reset();
    m_report = nullptr;
}

// A timer far in the future that the kernel cancels when the wall clock is set.
void AutomationClockSource::armClockChange()
{
    if (m_clockFd < 0) {
        m_clockFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_clockFd < 0)
            return;
        m_clockNotifier = std::make_unique<QSocketNotifier>(m_clockFd, QSocketNotifier::Read);
        QObject::connect(m_clockNotifier.get(), &QSocketNotifier::activated, [this] { clockChanged(); });
    }
    itimerspec far{};
    far.it_value.tv_sec = INT_MAX;
    ::timerfd_settime(m_clockFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void AutomationClockSource::clockChanged()
{
    if (m_clockFd >= 0) {
        uint64_t expirations = 0;
        // ECANCELED is the notice itself.
        while (::read(m_clockFd, &expirations, sizeof expirations) > 0) {
        }
        armClockChange();
    }
    m_lastPlanned.reset();
    replan();
}

void AutomationClockSource::replan()
{
    m_timer.stop();
    m_planned.reset();
    if (!m_report)
        return;
    const QDateTime current = now();
    const QDateTime after = m_lastPlanned && *m_lastPlanned > current ? *m_lastPlanned : current;
    for (const AutomationRule& rule : m_rules()) {
        const auto* time = rule.trigger.as<AutomationTrigger::Time>();
        if (!rule.isEnabled || !time)
            continue;
        const std::optional<QDateTime> next = AutomationLogic::nextFire(after, time->hour, time->minute, time->weekdays, m_zone);
        if (next && (!m_planned || *next < *m_planned))
            m_planned = next;
    }
    if (!m_planned)
        return;
    m_timer.start(int(std::clamp<qint64>(current.msecsTo(*m_planned), 0, INT_MAX)));
    Base::Log::automation().notice("Next scheduled rule at {}",
                                   Base::pub(m_planned->toTimeZone(m_zone).toString(QStringLiteral("d MMM HH:mm"))));
}

void AutomationClockSource::fired()
{
    if (!m_planned)
        return;
    const QDateTime planned = *m_planned;
    m_lastPlanned = planned;
    if (planned.secsTo(now()) < lateLimitSeconds && m_report)
        m_report(AutomationEvent::Clock{planned});
    replan();
}

} // namespace Features::Automation
