#pragma once

#include <functional>
#include <memory>

namespace Core {
class TickSubscription;
}

namespace Features::SystemMonitor {

// The monitoring services' periodic sample, on the thread's shared beat so
// it wakes the app together with the readouts it feeds; dropping what it
// gives stops it.
class PollTimer {
public:
    static std::unique_ptr<Core::TickSubscription> start(double seconds, std::function<void()> tick);
};

} // namespace Features::SystemMonitor
