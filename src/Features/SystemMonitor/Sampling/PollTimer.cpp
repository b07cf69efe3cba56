#include "Features/SystemMonitor/Sampling/PollTimer.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

QTimer* PollTimer::start(QObject* owner, double seconds, std::function<void()> tick)
{
    auto* timer = new QTimer(owner);
    timer->setTimerType(Qt::CoarseTimer);
    timer->setInterval(int(std::clamp(std::round(seconds * 1000), 1.0, 86'400'000.0)));
    QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
    timer->start();
    return timer;
}

} // namespace Features::SystemMonitor
