#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::Battery {

class BatteryService;

// The panel's Battery section as the battery contributes it.
class BatteryPanelSection {
public:
    static void registerWith(Shell::Contributions& contributions, BatteryService& service,
                             const Bluetooth::BluetoothBatteryService& bluetooth);
};

} // namespace Features::Battery
