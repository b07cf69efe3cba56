#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <functional>

class QWidget;

namespace Core {
class Defaults;
}
namespace Features::Network {
class NetworkMonitor;
}
namespace Shell {
class Contributions;
}

namespace Features::SystemMonitor {

// The main window's System page: its view, and the slow readings and USB
// consumer it runs while in view.
class SystemPageFeature {
public:
    struct Hooks {
        std::function<void(Shell::MainDestination)> openPage;
        // The panel's System section in its wide form, where one is built.
        std::function<QWidget*()> makeSystemSection = {};
    };

    // Over the shared monitors, readings and USB service, and this network monitor.
    static void registerWith(Shell::Contributions& contributions, Network::NetworkMonitor& network,
                             const Core::Defaults& settings, Hooks hooks);
};

} // namespace Features::SystemMonitor
