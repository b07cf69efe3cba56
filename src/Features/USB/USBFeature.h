#pragma once

namespace Shell {
class Contributions;
}

namespace Features::USB {

class USBDeviceService;

// What the USB list brings the shell: the launcher sets the "menuBar"
// consumer on every reconcile, as the readouts need it.
class USBFeature {
public:
    static void registerWith(Shell::Contributions& contributions, USBDeviceService& service);
};

} // namespace Features::USB
