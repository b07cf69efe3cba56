#pragma once

#include <functional>

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::MenuBar {

class MenuBarService;

// The settings pane whose first section chooses the readouts.
class MenuBarSettingsPane {
public:

    static void registerWith(Shell::Contributions& contributions, Core::Defaults& defaults, MenuBarService& service,
                             const Bluetooth::BluetoothBatteryService& accessories, std::function<void()> reconcile);
};

} // namespace Features::MenuBar
