#pragma once

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::SystemMonitor {

class SensorService;
class SystemMonitor;

// What the monitoring services bring the shell: the system monitor's
// background service (sampled every 2 seconds) and the sensors' (polled at
// "sensors.pollInterval"), each run while the demand needs it, and their
// stops at teardown.
class SystemMonitorFeature {
public:
    static void registerWith(Shell::Contributions& contributions, SystemMonitor& monitor, SensorService& sensors,
                             const Core::Defaults& settings);
    // The shared services over the installed backends.
    static void registerWith(Shell::Contributions& contributions, const Core::Defaults& settings);
};

} // namespace Features::SystemMonitor
