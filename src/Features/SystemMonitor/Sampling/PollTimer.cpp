#include "Features/SystemMonitor/Sampling/PollTimer.h"

#include "Core/Services/SharedTick.h"

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

std::unique_ptr<Core::TickSubscription> PollTimer::start(double seconds, std::function<void()> tick)
{
    const auto period = std::chrono::milliseconds(qint64(std::clamp(std::round(seconds * 1000), 1.0, 86'400'000.0)));
    return Core::SharedTick::ofThisThread().subscribe(period, std::move(tick));
}

} // namespace Features::SystemMonitor
