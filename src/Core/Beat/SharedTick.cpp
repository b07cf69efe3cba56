#include "Core/Beat/SharedTick.h"

#include <algorithm>
#include <cmath>

namespace Core {

SharedTick::SharedTick(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // Precise, so the beat stays on its multiples rather than drifting.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SharedTick::beat);
}

SharedTick::~SharedTick() = default;

qint64 SharedTick::steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::milliseconds SharedTick::periodOf(double seconds)
{
    return std::chrono::milliseconds(qint64(std::clamp(std::round(seconds * 1000), 1.0, 86'400'000.0)));
}

std::unique_ptr<TickSubscription> SharedTick::subscribe(std::chrono::milliseconds period, std::function<void()> onBeat)
{
    const qint64 beatBefore = m_schedule.beatMs();
    const TickSchedule::Id id = m_schedule.add(period.count(), steadyMilliseconds());
    m_runs.emplace(id, std::make_shared<std::function<void()>>(std::move(onBeat)));
    if (m_schedule.beatMs() != beatBefore)
        arm();
    return std::make_unique<TickSubscription>(*this, id);
}

void SharedTick::unsubscribe(TickSchedule::Id id)
{
    const qint64 beatBefore = m_schedule.beatMs();
    m_schedule.remove(id);
    m_runs.erase(id);
    if (m_schedule.isEmpty())
        m_timer.stop();
    else if (m_schedule.beatMs() != beatBefore)
        arm();
}

bool SharedTick::isRunning() const
{
    return m_timer.isActive();
}

std::chrono::milliseconds SharedTick::period() const
{
    return std::chrono::milliseconds(m_schedule.beatMs());
}

int SharedTick::subscriberCount() const
{
    return int(m_runs.size());
}

void SharedTick::arm()
{
    // A beat a little early would otherwise be followed by another at once.
    const qint64 now = steadyMilliseconds();
    const qint64 next = m_schedule.nextBeatAfter(now + m_schedule.beatMs() / 4);
    m_timer.start(int(std::max<qint64>(next - now, 0)));
}

void SharedTick::beat()
{
    for (TickSchedule::Id id : m_schedule.takeDue(steadyMilliseconds())) {
        // An earlier run may have dropped this one.
        const auto run = m_runs.find(id);
        if (run == m_runs.end())
            continue;
        const std::shared_ptr<std::function<void()>> onBeat = run->second;
        (*onBeat)();
    }
    if (!m_schedule.isEmpty())
        arm();
}

TickSubscription::TickSubscription(SharedTick& tick, TickSchedule::Id id)
    : m_tick(&tick)
    , m_id(id)
{
}

TickSubscription::~TickSubscription()
{
    if (m_tick)
        m_tick->unsubscribe(m_id);
}

} // namespace Core
