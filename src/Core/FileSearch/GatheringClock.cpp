#include "Core/FileSearch/GatheringClock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace Core {

GatheringClock::GatheringClock() : m_context(std::make_unique<QObject>()) {}

GatheringClock::~GatheringClock() = default;

double GatheringClock::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int GatheringClock::schedule(double delay, std::function<void()> action)
{
    const int id = ++m_lastTimer;
    auto* timer = new QTimer(m_context.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, m_context.get(), [this, id, action = std::move(action)] {
        if (QTimer* fired = m_timers.take(id))
            fired->deleteLater();
        action();
    });
    m_timers.insert(id, timer);
    timer->start(int(std::lround(std::max(delay, 0.0) * 1000)));
    return id;
}

void GatheringClock::cancel(int timer)
{
    if (QTimer* pending = m_timers.take(timer)) {
        pending->stop();
        pending->deleteLater();
    }
}

GatheringClock& GatheringClock::system()
{
    static GatheringClock clock;
    return clock;
}

} // namespace Core
