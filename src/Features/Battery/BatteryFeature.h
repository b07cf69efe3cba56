#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Battery {

class BatteryService;

// What the battery brings the shell: its service, started and stopped with
// the demand at the ten-second interval.
class BatteryFeature {
public:
    static void registerWith(Shell::Contributions& contributions, BatteryService& service);
};

} // namespace Features::Battery
