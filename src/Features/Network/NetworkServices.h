#pragma once

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class NetworkBackends;
}

namespace Features::Network {

class NetworkMonitor;
class NetworkSettings;
class SpeedTest;
class VPNService;
class WiFiNameAuthorization;

// The network's services, built once and wired to each other: the monitor
// reads the Wi-Fi name only while the authorisation allows it, and a change
// of the authorisation re-reads the details.
class NetworkServices {
public:
    NetworkServices(Core::Defaults& defaults, Platform::NetworkBackends& network);
    ~NetworkServices();

    NetworkSettings& settings() { return *m_settings; }
    NetworkMonitor& monitor() { return *m_monitor; }
    VPNService& vpn() { return *m_vpn; }
    WiFiNameAuthorization& wifiNameAuthorization() { return *m_authorization; }
    SpeedTest& speedTest() { return *m_speedTest; }

private:
    std::unique_ptr<NetworkSettings> m_settings;
    std::unique_ptr<NetworkMonitor> m_monitor;
    std::unique_ptr<VPNService> m_vpn;
    std::unique_ptr<WiFiNameAuthorization> m_authorization;
    std::unique_ptr<SpeedTest> m_speedTest;
};

} // namespace Features::Network
