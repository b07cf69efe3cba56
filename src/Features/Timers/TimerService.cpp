#include "Features/Timers/TimerService.h"

#include "Base/Log/Log.h"
#include "Features/Timers/RunningTimerLines.h"
#include "Features/Timers/TimerStore.h"

#include <QTimer>

namespace Features::Timers {

namespace {

// Remaining time of a running item, for pausing: never below 0, 0 without an end.
double timeLeft(const std::optional<double>& endDate, double now)
{
    return endDate ? std::max(0.0, *endDate - now) : 0.0;
}

} // namespace

TimerService::TimerService(std::unique_ptr<TimerStore> store, Clock clock, TimerCalendar calendar, std::function<FocusBreaks()> breaks)
    : m_store(std::move(store))
    , m_clock(std::move(clock))
    , m_calendar(std::move(calendar))
    , m_breaks(std::move(breaks))
    , m_now(m_clock())
{
}

TimerService::~TimerService() = default;

void TimerService::setOnEvent(EventHook hook)
{
    m_onEvent = std::move(hook);
    if (!m_onEvent || m_held.isEmpty())
        return;
    const QList<std::pair<TimerEvent, bool>> held = std::exchange(m_held, {});
    for (const auto& [event, whileClosed] : held)
        m_onEvent(event, whileClosed);
}

void TimerService::publishNow()
{
    m_now = m_clock();
}

void TimerService::loadIfNeeded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_state = m_store->load();
    publishNow();
    const QList<TimerEvent> events = m_state.advance(m_now, m_calendar);
    if (!events.isEmpty()) {
        m_store->save(m_state);
        Base::Log::timer().notice("{} timer endings happened while Tessary was closed", Base::pub(events.size()));
    }
    report(events, true);
    emit changed();
}

void TimerService::start()
{
    loadIfNeeded();
    if (m_isRunning)
        return;
    m_isRunning = true;
    tick();
    if (!m_ticker) {
        m_ticker = new QTimer(this);
        m_ticker->setTimerType(Qt::PreciseTimer);
        m_ticker->setInterval(tickMilliseconds);
        connect(m_ticker, &QTimer::timeout, this, &TimerService::tick);
    }
    m_ticker->start();
}

void TimerService::stop()
{
    if (m_ticker)
        m_ticker->stop();
    m_isRunning = false;
}

void TimerService::tick()
{
    publishNow();
    const TimerState before = m_state;
    const QList<TimerEvent> events = m_state.advance(m_now, m_calendar);
    emit changed();
    if (events.isEmpty())
        return;
    m_store->save(m_state);
    report(events, false);
    if (const auto transition = focusTransitionBetween(before, m_state); transition && m_onWorkTransition)
        m_onWorkTransition(*transition);
    if (!m_state.hasActivity() && m_onActivityChanged)
        m_onActivityChanged();
}

void TimerService::report(const QList<TimerEvent>& events, bool whileClosed)
{
    for (const TimerEvent& event : events) {
        if (m_onEvent)
            m_onEvent(event, whileClosed);
        else
            m_held.append({event, whileClosed});
    }
}

QList<Shell::RunningTimers::Line> TimerService::lines(int most) const
{
    return RunningTimerLines::lines(m_state, m_now, most);
}

void TimerService::watch(QObject* context, std::function<void()> changed)
{
    connect(this, &TimerService::changed, context, std::move(changed));
}

bool TimerService::isFocusWorking() const
{
    const std::optional<FocusSession>& focus = m_state.focus;
    return focus && focus->phase == FocusPhase::work && !focus->pausedRemaining;
}

int TimerService::sessionsInCycle() const
{
    const std::optional<FocusCycle>& cycle = m_state.focusCycle;
    return cycle && m_calendar.sameDay(cycle->lastWorkEnd, m_now) ? cycle->completed : 0;
}

template <typename Change> auto TimerService::change(Change apply)
{
    loadIfNeeded();
    publishNow();
    const TimerState before = m_state;
    const auto finish = [&] {
        m_store->save(m_state);
        if (before.hasActivity() != m_state.hasActivity() && m_onActivityChanged)
            m_onActivityChanged();
        if (const auto transition = focusTransitionBetween(before, m_state); transition && m_onWorkTransition)
            m_onWorkTransition(*transition);
        emit changed();
    };
    if constexpr (std::is_void_v<decltype(apply(m_state))>) {
        apply(m_state);
        finish();
    } else {
        auto result = apply(m_state);
        finish();
        return result;
    }
}

CountdownTimer TimerService::addTimer(double seconds, const QString& label)
{
    return change([&](TimerState& state) {
        const QString trimmed = label.trimmed();
        CountdownTimer timer{QUuid::createUuid(), trimmed.isEmpty() ? std::nullopt : std::optional(trimmed), seconds, m_now + seconds, std::nullopt};
        state.timers.append(timer);
        return timer;
    });
}

void TimerService::cancel(const QUuid& id)
{
    change([&](TimerState& state) { state.timers.removeIf([&](const CountdownTimer& timer) { return timer.id == id; }); });
}

void TimerService::togglePause(const QUuid& id)
{
    change([&](TimerState& state) {
        const auto found = std::find_if(state.timers.begin(), state.timers.end(), [&](const CountdownTimer& timer) { return timer.id == id; });
        if (found == state.timers.end())
            return;
        if (found->pausedRemaining) {
            found->endDate = m_now + *found->pausedRemaining;
            found->pausedRemaining.reset();
        } else {
            found->pausedRemaining = timeLeft(found->endDate, m_now);
            found->endDate.reset();
        }
    });
}

void TimerService::toggleStopwatch()
{
    change([&](TimerState& state) {
        if (state.stopwatch.isRunning())
            state.stopwatch.pause(m_now);
        else
            state.stopwatch.start(m_now);
    });
}

void TimerService::lap()
{
    change([&](TimerState& state) { state.stopwatch.lap(m_now); });
}

void TimerService::resetStopwatch()
{
    change([](TimerState& state) { state.stopwatch = Stopwatch{}; });
}

void TimerService::startFocus(double seconds)
{
    const FocusBreaks breaks = m_breaks();
    change([&](TimerState& state) {
        const std::optional<FocusCycle>& cycle = state.focusCycle;
        if (cycle && (!m_calendar.sameDay(cycle->lastWorkEnd, m_now) || cycle->completed == 0))
            state.focusCycle.reset();
        state.focus = FocusSession{FocusPhase::work, seconds, m_now + seconds, std::nullopt, breaks.breakMinutes * 60.0,
                                   breaks.longBreakMinutes * 60.0, breaks.longBreakEvery, std::nullopt};
    });
}

void TimerService::toggleFocusPause()
{
    change([&](TimerState& state) {
        if (!state.focus)
            return;
        FocusSession& session = *state.focus;
        if (session.pausedRemaining) {
            session.endDate = m_now + *session.pausedRemaining;
            session.pausedRemaining.reset();
        } else {
            session.pausedRemaining = timeLeft(session.endDate, m_now);
            session.endDate.reset();
        }
    });
}

void TimerService::skipFocusPhase()
{
    change([&](TimerState& state) { state.skipFocusPhase(m_now); });
}

bool TimerService::extendFocus()
{
    return change([&](TimerState& state) { return state.extendFocus(m_now); });
}

void TimerService::stopFocus()
{
    change([](TimerState& state) {
        state.focus.reset();
        state.focusCycle.reset();
    });
}

void TimerService::forgetFocusHistory()
{
    change([](TimerState& state) {
        state.completedFocus.clear();
        state.focusDurations.clear();
    });
}

} // namespace Features::Timers
