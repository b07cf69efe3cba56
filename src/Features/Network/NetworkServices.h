#pragma once

#include <memory>

namespace Core {
class SettingsRules;
class SharedTick;
}

namespace Platform {
class NetworkBackends;
}

namespace Features::Network {

class NetworkMonitor;
class SpeedTest;
class VPNService;
class WiFiNameAuthorization;

// The network's services, built once and wired to each other: the monitor
// reads the Wi-Fi name only while the authorisation allows it, and a change
// of the authorisation re-reads the details. The check and the speed test
// read their servers from the settings each time they start.
class NetworkServices {
public:
    NetworkServices(Core::SharedTick& tick, const Core::SettingsRules& settings, Platform::NetworkBackends& network);
    ~NetworkServices();

    NetworkMonitor& monitor() { return *m_monitor; }
    VPNService& vpn() { return *m_vpn; }
    WiFiNameAuthorization& wifiNameAuthorization() { return *m_authorization; }
    SpeedTest& speedTest() { return *m_speedTest; }

private:
    std::unique_ptr<NetworkMonitor> m_monitor;
    std::unique_ptr<VPNService> m_vpn;
    std::unique_ptr<WiFiNameAuthorization> m_authorization;
    std::unique_ptr<SpeedTest> m_speedTest;
};

} // namespace Features::Network
