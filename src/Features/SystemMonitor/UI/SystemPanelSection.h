#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Battery {
class BatteryService;
}

namespace Features::SystemMonitor {

class SensorService;
class SystemMonitor;

// The panel's System section as the monitor contributes it: the compact
// System section view, which shows the glance.
class SystemPanelSection {
public:
    static void registerWith(Shell::Contributions& contributions, SystemMonitor& monitor,
                             const Battery::BatteryService& battery, SensorService& sensors);
};

} // namespace Features::SystemMonitor
