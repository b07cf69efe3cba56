#include "Features/SystemMonitor/Sampling/PollTimer.h"

#include "Core/Services/SharedTick.h"

namespace Features::SystemMonitor {

std::unique_ptr<Core::TickSubscription> PollTimer::start(double seconds, std::function<void()> tick)
{
    return Core::SharedTick::ofThisThread().subscribe(Core::SharedTick::periodOf(seconds), std::move(tick));
}

} // namespace Features::SystemMonitor
