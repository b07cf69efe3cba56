#pragma once

namespace Platform {

class DnsServers;
class NetworkInterfaces;
class NetworkRoutes;
class VpnConnections;
class WifiLink;
class WifiNameAccess;

// The machine's network: routes, interfaces, name servers, the Wi-Fi link
// and the VPN configurations.
class NetworkBackends {
public:
    virtual ~NetworkBackends() = default;

    virtual NetworkRoutes& routes() = 0;
    virtual NetworkInterfaces& interfaces() = 0;
    virtual DnsServers& dnsServers() = 0;
    virtual WifiLink& wifi() = 0;
    virtual VpnConnections& vpn() = 0;
    virtual WifiNameAccess& wifiNameAccess() = 0;
};

} // namespace Platform
