#pragma once

namespace Shell {
class Contributions;
}

namespace Features::SystemMonitor {

class SystemMonitor;

// What the system monitor brings the shell: its background service, sampled
// every 2 seconds while the demand needs it, and its stop at teardown.
class SystemMonitorFeature {
public:
    static void registerWith(Shell::Contributions& contributions, SystemMonitor& monitor);
};

} // namespace Features::SystemMonitor
