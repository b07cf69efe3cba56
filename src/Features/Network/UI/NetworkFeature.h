#pragma once

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Network {

class NetworkServices;

// What the network brings the shell: the monitor and the VPN list for the
// demand, stopping them at teardown, the status menu's network lines and
// VPN switches, the panel's Network section, and the Speed Test page, whose
// run the window's closing cancels.
class NetworkFeature {
public:
    static void registerWith(Shell::Contributions& contributions, NetworkServices& services);
    // Built on first use with the installed backends over the application's settings.
    static NetworkServices& sharedServices(Core::Defaults& defaults);
};

} // namespace Features::Network
