#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Bluetooth {

class BluetoothBatteryService;

// What the accessory batteries bring the shell: their service, started and
// stopped with the demand at the one-minute interval.
class BluetoothFeature {
public:
    static void registerWith(Shell::Contributions& contributions, BluetoothBatteryService& service);
};

} // namespace Features::Bluetooth
